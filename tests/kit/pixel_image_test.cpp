/*
 * Checks writing frame buffer words to an opaque PNG by reading the file back, and checks that a
 * failed write does no damage. Both tests take their path from a helper that clears any earlier
 * result first.
 */
#include "kit/pixel_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path scratch(const std::string& leaf) {
  const fs::path dir = fs::temp_directory_path() / "letterloft_pixel_image_test";
  fs::create_directories(dir);
  const fs::path file = dir / leaf;
  // A file left by an earlier run could otherwise make a write that did nothing look successful.
  fs::remove(file);
  return file;
}

TEST(OpaquePngTest, FrameBufferWordsComeBackByteExactAndOpaque) {
  // 0xAARRGGBB words with every channel distinct and alphas that must not show.
  const std::vector<std::uint32_t> argb = {0x00112233, 0x80FF0001, 0xFF7F8081,
                                           0x12000000, 0xFFFFFFFF, 0x00ABCDEF};
  const fs::path file = scratch("frame.png");
  kit::writeOpaquePngFile(argb, 3, 2, file);
  const kit::PixelImage back = kit::readPngFile(file);
  ASSERT_EQ(back.width, 3);
  ASSERT_EQ(back.height, 2);
  for (std::size_t i = 0; i < argb.size(); ++i) {
    // The shift picks one channel: for 0x80FF0001, shifts 16, 8 and 0 give red 255, green 0 and
    // blue 1. The top byte, 0x80, is ignored and alpha must read 1.
    const auto byte = [&](int shift) { return static_cast<float>((argb[i] >> shift) & 0xFF) / 255.0f; };
    EXPECT_EQ(back.pixels[i], (engine::Color{byte(16), byte(8), byte(0), 1})) << "pixel " << i;
  }
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST(OpaquePngTest, ABadSizeOrFolderFailsAndLeavesTheOldFileWhole) {
  const fs::path file = scratch("kept.png");
  kit::writeOpaquePngFile({0xFF000000}, 1, 1, file);
  const auto before = fs::file_size(file);
  // Three words cannot fill 2 x 2 pixels.
  EXPECT_THROW(kit::writeOpaquePngFile({1, 2, 3}, 2, 2, file), std::runtime_error);
  EXPECT_THROW(kit::writeOpaquePngFile({}, 0, 0, file), std::runtime_error);
  EXPECT_EQ(fs::file_size(file), before);
  try {
    kit::writeOpaquePngFile({0}, 1, 1, "/nonexistent-dir/letterloft/shot.png");
    ADD_FAILURE() << "an unwritable folder was reported as written";
  } catch (const std::runtime_error& ex) {
    // The message must name the path that failed.
    EXPECT_NE(std::string(ex.what()).find("/nonexistent-dir/letterloft/shot.png"), std::string::npos);
  }
}

}  // namespace
