// Where the game finds its files: next to an installed program first, then the build
// tree; nothing found names every place tried.
#include "game/asset_dirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using letterloft::AssetDirs;
using letterloft::AssetPlace;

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

// An installed tree with every file the game checks for.
void install(const fs::path& share) {
  for (const char* f : {"fonts/DejaVuSans-Bold.ttf", "sounds/pop.wav",
                        "languages/tr-tr/weights.txt", "languages/tr-tr/tree3.json"})
    touch(share / f);
}

TEST(AssetDirsTest, AnInstalledProgramLooksBesideItselfFirst) {
  const auto places = AssetDirs::candidates("/opt/ll/bin/letterloft");
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0].assets, fs::path("/opt/ll/share/letterloft"));
  EXPECT_EQ(places[0].generated, places[0].assets);
  EXPECT_EQ(places[1].assets, fs::path(LETTERLOFT_ASSET_DIR));
  EXPECT_EQ(places[1].generated, fs::path(LETTERLOFT_GENERATED_ASSET_DIR));
  EXPECT_EQ(AssetDirs::candidates("").size(), 1u) << "no program path: the build tree only";
}

TEST(AssetDirsTest, TheFirstCompletePlaceWins) {
  const fs::path dir = scratch();
  const AssetPlace partial{dir / "partial", dir / "partial"};
  touch(partial.assets / "fonts/DejaVuSans-Bold.ttf");  // no sounds, no languages
  const AssetPlace whole{dir / "whole", dir / "whole"};
  install(whole.assets);
  const AssetPlace later{dir / "later", dir / "later"};
  install(later.assets);
  auto found = AssetDirs::find({partial, whole, later});
  ASSERT_TRUE(std::holds_alternative<AssetPlace>(found)) << std::get<std::string>(found);
  EXPECT_EQ(std::get<AssetPlace>(found).assets, whole.assets);
}

TEST(AssetDirsTest, NothingFoundNamesThePlacesTried) {
  const fs::path dir = scratch();
  auto found = AssetDirs::find({{dir / "a", dir / "a"}, {dir / "src", dir / "gen"}});
  ASSERT_TRUE(std::holds_alternative<std::string>(found));
  const std::string& message = std::get<std::string>(found);
  EXPECT_NE(message.find("cannot find the game's files"), std::string::npos) << message;
  EXPECT_NE(message.find((dir / "a").string()), std::string::npos) << message;
  EXPECT_NE(message.find((dir / "src").string() + " with " + (dir / "gen").string()),
            std::string::npos)
      << message;
}

TEST(AssetDirsTest, ATestProgramReadsTheBuildTree) {
  EXPECT_EQ(AssetDirs::locate(), std::nullopt);
  EXPECT_EQ(AssetDirs::assets(), fs::path(LETTERLOFT_ASSET_DIR));
  EXPECT_EQ(AssetDirs::generated(), fs::path(LETTERLOFT_GENERATED_ASSET_DIR));
}

}  // namespace
