/*
 * Decodes a PNG with libpng's simplified API: the header gives the size, the buffer follows from
 * it, and the second call fills it.
 */
#include "tests/harness/images/png_image.h"

#include <png.h>

#include <cstring>

namespace harness {

std::optional<RgbImage> ReadPng(const std::filesystem::path& path) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Set before PNG_IMAGE_SIZE and the second call, as both go by it: three bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  RgbImage result;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  result.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return result;
}

}  // namespace harness
