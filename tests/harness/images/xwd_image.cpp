/*
 * Decodes an X window dump from memory. The big-endian header words are checked first, because the
 * pixel loop reads the dump without bounds checks of its own. Each pixel is then put together in
 * the dump's byte order and split into red, green and blue by the masks from the header.
 */
#include "tests/harness/images/xwd_image.h"

#include <bit>
#include <cstdint>

namespace harness {
namespace {

// The fields of the header that the pixels need, by their place in it (32-bit words).
enum Field {
  kHeaderSize = 0,
  kVersion = 1,
  kFormat = 2,
  kWidth = 4,
  kHeight = 5,
  kByteOrder = 7,
  kBitsPerPixel = 11,
  kBytesPerLine = 12,
  kVisualClass = 13,
  kRedMask = 14,
  kGreenMask = 15,
  kBlueMask = 16,
  kColours = 19,
  kFieldCount = 25,
};
constexpr std::uint32_t kZPixmap = 2, kTrueColor = 4, kColourEntrySize = 12;

// The caller makes sure that four bytes follow at; the bytes 00 00 00 07 give 7.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// Scales a channel of any width to 0..255: pixel 8000h under mask F800h is 16 of 31, which gives
// 16 * 255 / 31 = 131.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  const std::uint32_t value = (pixel & mask) >> std::countr_zero(mask);
  const std::uint32_t top = mask >> std::countr_zero(mask);
  return static_cast<std::uint8_t>(value * 255 / top);
}

std::optional<RgbImage> Fail(std::string* why, const std::string& text) {
  if (why != nullptr) *why = text;
  return std::nullopt;
}

}  // namespace

std::optional<RgbImage> ReadXwd(std::string_view dump, std::string* why) {
  if (dump.size() < kFieldCount * 4) return Fail(why, "shorter than its header");
  auto field = [&](Field f) { return BigEndian32(dump, static_cast<std::size_t>(f) * 4); };
  if (field(kVersion) != 7) return Fail(why, "not a version 7 dump");
  if (field(kFormat) != kZPixmap || field(kVisualClass) != kTrueColor) {
    return Fail(why, "not a TrueColor ZPixmap");
  }
  const std::uint32_t bits = field(kBitsPerPixel);
  if (bits != 24 && bits != 32) return Fail(why, "pixels of " + std::to_string(bits) + " bits");
  const std::uint32_t bytes_per_pixel = bits / 8;
  const std::uint64_t width = field(kWidth), height = field(kHeight);
  const std::uint64_t line = field(kBytesPerLine);
  // The pixels come after the header and the colour map, which is skipped even though TrueColor
  // pixels do not need it.
  const std::uint64_t start =
      static_cast<std::uint64_t>(field(kHeaderSize)) + field(kColours) * kColourEntrySize;
  // A line may be longer than its pixels because of padding, but not shorter. The cap of 32768 a
  // side keeps the products below within 64 bits.
  if (width == 0 || height == 0 || width > 1 << 15 || height > 1 << 15 ||
      line < width * bytes_per_pixel) {
    return Fail(why, "a malformed size");
  }
  if (dump.size() < start + line * height) return Fail(why, "cut short in its pixels");
  const bool most_significant_first = field(kByteOrder) == 1;
  const std::uint32_t red = field(kRedMask), green = field(kGreenMask), blue = field(kBlueMask);

  RgbImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgb.resize(width * height * 3);
  for (std::uint64_t y = 0; y < height; ++y) {
    for (std::uint64_t x = 0; x < width; ++x) {
      const std::size_t at = start + y * line + x * bytes_per_pixel;
      std::uint32_t pixel = 0;
      for (std::uint32_t i = 0; i < bytes_per_pixel; ++i) {
        const auto byte = static_cast<std::uint8_t>(dump[at + i]);
        // Either order gives the same number: 12 34 56 with the most significant byte first and 56
        // 34 12 otherwise both make 123456h.
        pixel = most_significant_first ? pixel << 8 | byte : pixel | std::uint32_t{byte} << 8 * i;
      }
      std::uint8_t* out = &image.rgb[(y * width + x) * 3];
      out[0] = Channel(pixel, red);
      out[1] = Channel(pixel, green);
      out[2] = Channel(pixel, blue);
    }
  }
  return image;
}

}  // namespace harness
