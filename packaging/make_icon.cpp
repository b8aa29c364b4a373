// Writes the game's icon (app/app_icon.h) as a PNG file: make_icon SIZE FILE.
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>

#include "app/app_icon.h"
#include "kit/pixel_image.h"

int main(int argc, char** argv) {
  int size = 0;
  // With a wrong argument count the text stays empty and argv[1] is not read.
  const std::string text = argc == 3 ? argv[1] : "";
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
  // The end test refuses trailing text, as in "64px".
  if (argc != 3 || ec != std::errc() || end != text.data() + text.size() || size < 1 ||
      size > 4096) {
    std::fprintf(stderr, "usage: make_icon SIZE FILE (SIZE in pixels, 1 to 4096)\n");
    return 2;
  }
  // A failure reported by exception while painting or writing exits with 1, apart from 2 for wrong
  // usage.
  try {
    kit::writePngFile(letterloft::paintAppIcon(size), argv[2]);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "make_icon: %s\n", ex.what());
    return 1;
  }
  return 0;
}
