// Where the game finds its files: next to an installed program first, then the build
// tree; a place counts only when it holds every file the game reads, and nothing found
// names every place tried with what it lacks.
#include "game/asset_dirs.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

#include "kit/pixel_image.h"

using letterloft::AssetDirs;

namespace {

namespace fs = std::filesystem;

// A folder of the running test's own (ctest runs the cases in parallel).
fs::path scratch() {
  const fs::path dir = fs::path(::testing::TempDir()) / "letterloft_asset_dirs" /
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

// An installed tree with every file the game reads (pictures that decode).
void install(const fs::path& share) {
  for (const std::string& f : AssetDirs::requiredFiles()) {
    touch(share / f);
    if (f.ends_with(".png")) kit::writePngFile(kit::PixelImage(2, 2, engine::Color::white), share / f);
  }
}

TEST(AssetDirsTest, AnInstalledProgramLooksBesideItselfFirst) {
  const auto places = AssetDirs::candidates("/opt/ll/bin/letterloft");
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0], fs::path("/opt/ll/share/letterloft"));
  EXPECT_EQ(places[1], fs::path(LETTERLOFT_GENERATED_ASSET_DIR));
  EXPECT_EQ(AssetDirs::candidates("").size(), 1u) << "no program path: the build tree only";
}

TEST(AssetDirsTest, TheFirstCompletePlaceWins) {
  const fs::path dir = scratch();
  touch(dir / "partial/fonts/DejaVuSans-Bold.ttf");  // nothing else
  install(dir / "whole");
  install(dir / "later");
  auto found = AssetDirs::find({dir / "partial", dir / "whole", dir / "later"});
  ASSERT_TRUE(std::holds_alternative<fs::path>(found)) << std::get<std::string>(found);
  EXPECT_EQ(std::get<fs::path>(found), dir / "whole");
}

// Each file the game reads makes a place incomplete when it alone is missing; the ad
// settings and the alphabets among them, which an install once left out.
TEST(AssetDirsTest, APlaceLackingAnyOneFileIsPassedOverAndNamedWithIt) {
  const fs::path dir = scratch();
  install(dir / "share");
  for (const std::string& f : AssetDirs::requiredFiles()) {
    SCOPED_TRACE(f);
    fs::rename(dir / "share" / f, dir / "aside");
    auto found = AssetDirs::find({dir / "share"});
    ASSERT_TRUE(std::holds_alternative<std::string>(found));
    const std::string& message = std::get<std::string>(found);
    EXPECT_NE(message.find("cannot find the game's files"), std::string::npos) << message;
    EXPECT_NE(message.find((dir / "share").string() + " (no " + f + ")"), std::string::npos) << message;
    fs::rename(dir / "aside", dir / "share" / f);
  }
  for (const char* f : {"config/ads.json", "languages/tr-tr/alphabet.txt", "languages/en-us/tree7.json"}) {
    const auto& files = AssetDirs::requiredFiles();
    EXPECT_NE(std::find(files.begin(), files.end(), f), files.end()) << f;
  }
}

// A place whose files are all there but one is damaged does not count either: an empty word
// list, a picture that does not decode, a FIFO or a folder in a file's place (which would
// hold the start up or fail later) are named with the file.
TEST(AssetDirsTest, APlaceWithADamagedFileIsPassedOverAndNamedWithIt) {
  const fs::path dir = scratch();
  const fs::path share = dir / "share";
  install(share);
  struct Case {
    std::string file;
    std::function<void(const fs::path&)> damage;
    std::string mentions;
  };
  const auto write = [](const std::string& text) {
    return [text](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << text; };
  };
  const Case cases[] = {
      {"languages/tr-tr/words.txt", write(""), "(a damaged languages/tr-tr/words.txt: empty)"},
      {"art/balloon.png", write("not a picture"), "(a damaged art/balloon.png: not a PNG picture)"},
      {"art/sky.png", write(""), "(a damaged art/sky.png: not a PNG picture)"},
      {"art/video.png", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 20); },
       "(a damaged art/video.png: cut off"},
      {"art/vignette.png",
       [](const fs::path& f) {
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(40);
         io.put('\x7f');
       },
       "(a damaged art/vignette.png: damaged (its "},
      {"art/cloud.png", [](const fs::path& f) { fs::remove(f); ::mkfifo(f.c_str(), 0644); },
       "(no art/cloud.png)"},
      {"languages/en-us/words.txt", [](const fs::path& f) { fs::remove(f); ::mkfifo(f.c_str(), 0644); },
       "(no languages/en-us/words.txt)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fs::copy_file(share / c.file, dir / "saved", fs::copy_options::overwrite_existing);
    c.damage(share / c.file);
    auto found = AssetDirs::find({share});
    ASSERT_TRUE(std::holds_alternative<std::string>(found));
    EXPECT_NE(std::get<std::string>(found).find(share.string() + " " + c.mentions), std::string::npos)
        << std::get<std::string>(found);
    fs::remove(share / c.file);
    fs::copy_file(dir / "saved", share / c.file);
  }
  ASSERT_TRUE(std::holds_alternative<fs::path>(AssetDirs::find({share}))) << "whole again";
}

TEST(AssetDirsTest, NothingFoundNamesThePlacesTried) {
  const fs::path dir = scratch();
  auto found = AssetDirs::find({dir / "a", dir / "b"});
  ASSERT_TRUE(std::holds_alternative<std::string>(found));
  const std::string& message = std::get<std::string>(found);
  EXPECT_NE(message.find((dir / "a").string() + " (no fonts/"), std::string::npos) << message;
  EXPECT_NE(message.find("; " + (dir / "b").string()), std::string::npos) << message;
}

// The build tree is laid out as an install: one folder with the shipped and the generated
// files side by side.
TEST(AssetDirsTest, ATestProgramReadsTheBuildTreeWhole) {
  EXPECT_EQ(AssetDirs::locate(), std::nullopt);
  EXPECT_EQ(AssetDirs::dir(), fs::path(LETTERLOFT_GENERATED_ASSET_DIR));
  EXPECT_EQ(AssetDirs::assets(), AssetDirs::dir());
  EXPECT_EQ(AssetDirs::generated(), AssetDirs::dir());
}

}  // namespace
