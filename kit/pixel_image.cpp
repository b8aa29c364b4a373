#include "kit/pixel_image.h"

#include <png.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kit {

namespace {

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

png_image describe(const PixelImage& image) {
  png_image desc{};
  desc.version = PNG_IMAGE_VERSION;
  desc.width = static_cast<png_uint_32>(image.width);
  desc.height = static_cast<png_uint_32>(image.height);
  desc.format = PNG_FORMAT_RGBA;
  return desc;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() !=
          static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    throw std::runtime_error(
        "PNG encode: the image has no pixels or its size does not match its pixel count");
  }
  const std::vector<std::uint8_t> rgba = toBytes(image);
  png_image desc = describe(image);
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&desc, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("PNG encode: ") + desc.message);
  }
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&desc, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("PNG encode: ") + desc.message);
  }
  out.resize(size);
  return out;
}

PixelImage decodePng(const std::vector<std::uint8_t>& bytes) {
  png_image desc{};
  desc.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&desc, bytes.data(), bytes.size())) {
    throw std::runtime_error(std::string("PNG decode: ") + desc.message);
  }
  desc.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(desc));
  if (!png_image_finish_read(&desc, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&desc);
    throw std::runtime_error(std::string("PNG decode: ") + desc.message);
  }
  PixelImage image(static_cast<int>(desc.width), static_cast<int>(desc.height));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = {rgba[4 * i] / 255.0f, rgba[4 * i + 1] / 255.0f, rgba[4 * i + 2] / 255.0f,
                       rgba[4 * i + 3] / 255.0f};
  }
  return image;
}

void writePngFile(const PixelImage& image, const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = encodePng(image);
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) throw std::runtime_error("cannot write PNG file " + tmp.string());
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    throw std::runtime_error("cannot move PNG file into place at " + path.string());
  }
}

PixelImage readPngFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open PNG file " + path.string());
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  try {
    return decodePng(bytes);
  } catch (const std::runtime_error& ex) {
    throw std::runtime_error(path.string() + ": " + ex.what());
  }
}

}  // namespace kit
