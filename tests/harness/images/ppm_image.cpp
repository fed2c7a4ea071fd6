/*
 * Parses a binary PPM held in memory: the magic, three header numbers read through one advancing
 * position, then the raw pixels. A bad header or too few bytes gives nothing.
 */
#include "tests/harness/images/ppm_image.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

namespace harness {
namespace {

// The next number of the header, past blanks and comments; -1 when there is none.
int HeaderNumber(const std::string& bytes, std::size_t& at) {
  for (;;) {
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
    if (at < bytes.size() && bytes[at] == '#') {
      while (at < bytes.size() && bytes[at] != '\n') ++at;
      continue;
    }
    break;
  }
  if (at >= bytes.size() || !std::isdigit(static_cast<unsigned char>(bytes[at]))) return -1;
  int value = 0;
  // The bound keeps value below 1000000, far from overflow. Digits past it stay unread: 1234567
  // gives 123456 and leaves the 7 to the next call.
  while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])) &&
         value < 100000) {
    value = value * 10 + (bytes[at++] - '0');
  }
  return value;
}

}  // namespace

std::optional<RgbImage> ReadPpm(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.rfind("P6", 0) != 0) return std::nullopt;
  std::size_t at = 2;
  const int width = HeaderNumber(bytes, at);
  const int height = HeaderNumber(bytes, at);
  const int maximum = HeaderNumber(bytes, at);
  if (width <= 0 || height <= 0 || maximum != 255 || at >= bytes.size()) return std::nullopt;
  // Only one byte is skipped, since the first pixel bytes may themselves have the value of a blank
  // or a '#'.
  ++at;  // the one blank after the header
  const std::size_t size = static_cast<std::size_t>(width) * height * 3;
  // Bytes after the last pixel are ignored.
  if (bytes.size() - at < size) return std::nullopt;
  RgbImage image{width, height, {}};
  image.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
  return image;
}

}  // namespace harness
