// The program on a desktop, run as a player runs it: screenshots (headless and in a
// window), no display, no sound device, and where it finds its files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "kit/pixel_image.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  int code = -1;
  std::string out, err;
};

std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs the program with `env` (NAME=VALUE words, "-u NAME" to drop one) in front.
Result run(const std::string& env, const std::vector<std::string>& args, const fs::path& dir) {
  std::string cmd = "env " + env + " " + quoted(LETTERLOFT_EXE);
  for (const auto& a : args) cmd += " " + quoted(a);
  cmd +=
      " >" + quoted((dir / "stdout.txt").string()) + " 2>" + quoted((dir / "stderr.txt").string());
  const int status = std::system(cmd.c_str());
  Result r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = app_test::readFile(dir / "stdout.txt");
  r.err = app_test::readFile(dir / "stderr.txt");
  return r;
}

// A window with no window system to talk to: SDL's dummy driver, and no sound hardware.
const std::string kDummyDesktop = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

struct Picture {
  int distinctColours = 0;
  bool uniform = true;  // every pixel of the region alike
};

Picture look(const kit::PixelImage& image, int x0, int y0, int x1, int y1) {
  std::set<std::uint32_t> colours;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const engine::Color c = image.at(x, y);
      colours.insert(static_cast<std::uint32_t>(c.r * 255) << 16 |
                     static_cast<std::uint32_t>(c.g * 255) << 8 |
                     static_cast<std::uint32_t>(c.b * 255));
    }
  }
  return {static_cast<int>(colours.size()), colours.size() <= 1};
}

TEST(DesktopRunTest, AHeadlessScreenshotShowsTheStartScreen) {
  const fs::path dir = app_test::freshDir();
  const fs::path shot = dir / "start.png";
  const Result r = run("",
                       {"--headless", "--seed", "5", "--data-dir", (dir / "data").string(),
                        "--screenshot", shot.string(), "--at", "7", "--duration", "7.5"},
                       dir);
  ASSERT_EQ(r.code, 0) << r.err;
  const kit::PixelImage image = kit::readPngFile(shot);
  ASSERT_EQ(image.width, 540);  // the headless screen
  ASSERT_EQ(image.height, 960);
  EXPECT_GE(look(image, 0, 0, 540, 960).distinctColours, 20) << "a blank or flat picture";
  // The band across the top holds the title or the level's bar: text on a ground.
  const Picture top = look(image, 0, 0, 540, 96);
  EXPECT_FALSE(top.uniform);
  EXPECT_GE(top.distinctColours, 4);
}

TEST(DesktopRunTest, AWindowScreenshotIsTakenAndTheRunGoesOnToItsEnd) {
  const fs::path dir = app_test::freshDir();
  const fs::path shot = dir / "window.png";
  const Result r = run(kDummyDesktop,
                       {"--data-dir", (dir / "data").string(), "--screenshot", shot.string(),
                        "--at", "0.5", "--duration", "0.8"},
                       dir);
  ASSERT_EQ(r.code, 0) << r.err;
  const kit::PixelImage image = kit::readPngFile(shot);
  ASSERT_GT(image.width, 0);
  EXPECT_GE(look(image, 0, 0, image.width, image.height).distinctColours, 3) << "blank";
}

TEST(DesktopRunTest, ScreenshotProblemsAreNamed) {
  const fs::path dir = app_test::freshDir();
  const std::string data = (dir / "data").string();
  // A folder that is not there is bad input: refused before anything is written.
  Result r = run("",
                 {"--headless", "--data-dir", data, "--screenshot",
                  (dir / "no" / "shot.png").string(), "--at", "1", "--duration", "2"},
                 dir);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("no folder"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "data"));
  // A run that a script ends before the time writes no picture and says so.
  app_test::writeFile(dir / "quit.txt", "1 quit\n");
  r = run("",
          {"--headless", "--data-dir", data, "--script", (dir / "quit.txt").string(),
           "--screenshot", (dir / "late.png").string(), "--at", "3"},
          dir);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("before the screenshot time (--at 3.00)"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "late.png"));
}

TEST(DesktopRunTest, WithoutADisplayTheMessagePointsToHeadless) {
  const fs::path dir = app_test::freshDir();
  const Result r = run("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
                       {"--data-dir", (dir / "data").string(), "--duration", "1"}, dir);
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("cannot open the game window"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("run it with --headless"), std::string::npos) << r.err;
}

TEST(DesktopRunTest, WithoutASoundDeviceTheGamePlaysSilentlyAfterOneLine) {
  const fs::path dir = app_test::freshDir();
  const Result r = run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=no-such-device",
                       {"--data-dir", (dir / "data").string(), "--duration", "0.5"}, dir);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(app_test::count(r.err, "without sound"), 1u) << r.err;
  EXPECT_EQ(app_test::count(app_test::readFile(dir / "data" / "letterloft.log"), "without sound"),
            1u);
}

TEST(DesktopRunTest, VersionNamesTheFilesInUse) {
  const fs::path dir = app_test::freshDir();
  const Result r = run("", {"--version"}, dir);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("letterloft ", 0), 0u) << r.out;
  // Run from the build tree: its one folder of shipped and generated files.
  EXPECT_NE(r.out.find("game files: " + fs::path(LETTERLOFT_GENERATED_ASSET_DIR).string() + "\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
