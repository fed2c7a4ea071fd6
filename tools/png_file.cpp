#include "tools/png_file.h"

#include <png.h>

#include <cstddef>

namespace tools {

std::string WritePng(const std::string& path, int width, int height,
                     std::span<const std::uint8_t> rgb) {
  if (width <= 0 || height <= 0) return "an image needs a width and a height";
  if (rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    return "the pixels do not fill " + std::to_string(width) + " by " + std::to_string(height);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
  std::string error = written ? "" : path + ": " + image.message;
  png_image_free(&image);
  return error;
}

}  // namespace tools
