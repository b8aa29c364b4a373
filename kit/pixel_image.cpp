/*
 * Converts float colour images to and from 8-bit PNG data through libpng's simplified API, in
 * memory or on disk. The encoding paths first check the dimensions against the pixel count, then
 * flatten the pixels to bytes and describe them to libpng. Both file writers end in writeFile,
 * which replaces the target in a single rename. Reading a file loads it up to a size limit and
 * hands the bytes to decodePng.
 */
#include "kit/pixel_image.h"

#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/store/file_read.h"
#include "engine/store/file_write.h"

namespace kit {

namespace {

// NaN becomes 0 first, because clamping need not catch it and lround has no defined result for it.
// Halves round away from zero: 0.5 gives 127.5, stored as 128.
std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>(std::lround(engine::clamp01(std::isnan(v) ? 0.0f : v) * 255.0f));
}

std::vector<std::uint8_t> toBytes(const PixelImage& image) {
  std::vector<std::uint8_t> out;
  out.reserve(image.pixels.size() * 4);
  for (const engine::Color& c : image.pixels) {
    out.push_back(toByte(c.r));
    out.push_back(toByte(c.g));
    out.push_back(toByte(c.b));
    out.push_back(toByte(c.a));
  }
  return out;
}

// The zeroed struct matters: libpng expects the version to be set and the remaining fields, such
// as its internal pointer and flags, to start out clear.
png_image describe(int width, int height, png_uint_32 format) {
  png_image desc{};
  desc.version = PNG_IMAGE_VERSION;
  desc.width = static_cast<png_uint_32>(width);
  desc.height = static_cast<png_uint_32>(height);
  desc.format = format;
  return desc;
}

// Libpng reads width x height pixels from a bare pointer, so a mismatch would run past the buffer.
// Signs are tested before the casts, which would turn a negative side into a huge one, and the
// product is taken in size_t so that it does not overflow int. A default 0 x 0 image is refused
// although its count matches.
void checkSize(int width, int height, std::size_t pixels) {
  if (width <= 0 || height <= 0 ||
      pixels != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw std::runtime_error(
        "PNG encode: the image has no pixels or its size does not match its pixel count");
  }
}

// Encodes `bytes` (`desc`'s format, rows from the top) into a temporary file created
// exclusively beside `path` (never through a link) in one pass, then renames it over
// `path`, so a failed write leaves any earlier file whole. A `path` that is not a regular
// file (a device node, a FIFO, a link) is refused, never replaced.
void writeFile(png_image& desc, const std::uint8_t* bytes, const std::filesystem::path& path) {
  if (const std::string kind = engine::notRegularFileKind(path); !kind.empty())
    throw std::runtime_error("cannot write PNG file " + path.string() + ": it is " + kind + ", not a regular file");
  engine::TempFile tmp;
  try {
    tmp = engine::createTempBeside(path);
  } catch (const engine::FileWriteError& ex) {
    throw std::runtime_error("cannot write PNG file " + path.string() + ": " + ex.what());
  }
  // On success the stream owns the descriptor and fclose closes it; on failure the descriptor is
  // still ours, so it is closed by hand.
  std::FILE* file = ::fdopen(tmp.fd, "wb");
  if (!file) {
    ::close(tmp.fd);
    ::unlink(tmp.path.c_str());
    throw std::runtime_error("cannot write PNG file " + tmp.path.string());
  }
  // The first 0 says that the data is already 8-bit, and the second, the row stride, that rows are
  // packed without padding.
  const bool encoded = png_image_write_to_stdio(&desc, file, 0, bytes, 0, nullptr) != 0;
  // fflush hands the buffered bytes to the kernel and fsync pushes them to storage, in that order
  // and before the rename, so the final name does not point at unsaved data.
  const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
  // Kept out of the && chain above so that the stream is closed even when encoding or flushing
  // failed.
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !flushed || !closed) {
    ::unlink(tmp.path.c_str());
    // Only a failed encode leaves a libpng reason in desc.message.
    throw std::runtime_error("cannot write PNG file " + tmp.path.string() +
                             (encoded ? std::string() : std::string(": ") + desc.message));
  }
  // The temporary file lies beside the target, so the rename stays within one directory and swaps
  // the file in one step.
  if (::rename(tmp.path.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.path.c_str());
    throw std::runtime_error("cannot move PNG file into place at " + path.string());
  }
}

// Far beyond any picture of the game (a phone screen is a few million pixels): a header
// that claims more is refused before the pixels are allocated.
constexpr png_uint_32 kMaxDecodedSide = 16384;
// 67,108,864 pixels. 16384 x 4096 just fits, while 16384 x 16384 passes the side limit but is
// refused here.
constexpr std::size_t kMaxDecodedPixels = std::size_t{64} << 20;

}  // namespace

std::vector<std::uint8_t> encodePng(const PixelImage& image) {
  checkSize(image.width, image.height, image.pixels.size());
  const std::vector<std::uint8_t> rgba = toBytes(image);
  png_image desc = describe(image.width, image.height, PNG_FORMAT_RGBA);
  // Room for the worst case, so that one pass encodes it.
  std::vector<std::uint8_t> out(PNG_IMAGE_PNG_SIZE_MAX(desc));
  // Passed in as the buffer's capacity and returned as the number of bytes written, to which the
  // buffer is then cut.
  png_alloc_size_t size = out.size();
  if (!png_image_write_to_memory(&desc, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("PNG encode: ") + desc.message);
  }
  out.resize(size);
  return out;
}

PixelImage decodePng(const std::vector<std::uint8_t>& bytes) {
  png_image desc{};
  desc.version = PNG_IMAGE_VERSION;
  // Reads only the header, so the size is known and can be checked before memory is taken for the
  // pixels.
  if (!png_image_begin_read_from_memory(&desc, bytes.data(), bytes.size())) {
    throw std::runtime_error(std::string("PNG decode: ") + desc.message);
  }
  if (desc.width > kMaxDecodedSide || desc.height > kMaxDecodedSide ||
      std::size_t{desc.width} * desc.height > kMaxDecodedPixels) {
    const std::string size = std::to_string(desc.width) + "x" + std::to_string(desc.height);
    // After a successful begin, libpng holds read state that has to be released when the read is
    // abandoned.
    png_image_free(&desc);
    throw std::runtime_error("PNG decode: the picture is " + size + " pixels, too large");
  }
  // Must come before PNG_IMAGE_SIZE, which depends on the format. It makes libpng convert grey,
  // palette or 16-bit files to four 8-bit channels, with alpha 255 where the file has no
  // transparency.
  desc.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(desc));
  if (!png_image_finish_read(&desc, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&desc);
    throw std::runtime_error(std::string("PNG decode: ") + desc.message);
  }
  PixelImage image(static_cast<int>(desc.width), static_cast<int>(desc.height));
  // Pixel i takes bytes 4i to 4i + 3. Byte 128 becomes about 0.502, which toByte turns back into
  // 128.
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = {rgba[4 * i] / 255.0f, rgba[4 * i + 1] / 255.0f, rgba[4 * i + 2] / 255.0f,
                       rgba[4 * i + 3] / 255.0f};
  }
  return image;
}

void writePngFile(const PixelImage& image, const std::filesystem::path& path) {
  checkSize(image.width, image.height, image.pixels.size());
  const std::vector<std::uint8_t> rgba = toBytes(image);
  png_image desc = describe(image.width, image.height, PNG_FORMAT_RGBA);
  writeFile(desc, rgba.data(), path);
}

void writeOpaquePngFile(const std::vector<std::uint32_t>& argb, int width, int height,
                        const std::filesystem::path& path) {
  checkSize(width, height, argb.size());
  std::vector<std::uint8_t> rgb(argb.size() * 3);
  std::uint8_t* out = rgb.data();
  // The casts keep the low 8 bits of each shifted word: 0xFF204060 gives 0x20, 0x40, 0x60.
  for (const std::uint32_t p : argb) {
    *out++ = static_cast<std::uint8_t>(p >> 16);
    *out++ = static_cast<std::uint8_t>(p >> 8);
    *out++ = static_cast<std::uint8_t>(p);
  }
  png_image desc = describe(width, height, PNG_FORMAT_RGB);
  writeFile(desc, rgb.data(), path);
}

PixelImage readPngFile(const std::filesystem::path& path) {
  constexpr std::size_t kMaxFileBytes = 256 << 20;
  std::string text;
  try {
    text = engine::readFileBounded(path, kMaxFileBytes);
  } catch (const engine::FileReadError& ex) {
    throw std::runtime_error(std::string("cannot open PNG file ") + ex.what());
  }
  try {
    // decodePng knows nothing of the file, so its errors are caught and rethrown with the path in
    // front.
    return decodePng(std::vector<std::uint8_t>(text.begin(), text.end()));
  } catch (const std::runtime_error& ex) {
    throw std::runtime_error(path.string() + ": " + ex.what());
  }
}

}  // namespace kit
