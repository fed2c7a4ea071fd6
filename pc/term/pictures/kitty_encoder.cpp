/*
 * Turns RGB pixels into escape sequences on the end of the caller's string: the pixels are
 * compressed, the packed bytes become text, and the text goes out in chunks. Nothing is kept
 * between calls. Unusable sizes or a failed compression return before the first append, leaving
 * the string as it was.
 */
#include "pc/term/pictures/kitty_encoder.h"

#include <zlib.h>

#include <string_view>
#include <vector>

namespace pc {
namespace {

constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t at = 0;
  for (; at + 3 <= bytes.size(); at += 3) {
    const std::uint32_t group = bytes[at] << 16 | bytes[at + 1] << 8 | bytes[at + 2];
    for (int shift : {18, 12, 6, 0}) text += kBase64[group >> shift & 0x3F];
  }
  if (at < bytes.size()) {
    const bool two = at + 1 < bytes.size();
    const std::uint32_t group = bytes[at] << 16 | (two ? bytes[at + 1] << 8 : 0);
    text += kBase64[group >> 18 & 0x3F];
    text += kBase64[group >> 12 & 0x3F];
    text += two ? kBase64[group >> 6 & 0x3F] : '=';
    text += '=';
  }
  return text;
}

std::vector<std::uint8_t> Compressed(std::span<const std::uint8_t> bytes) {
  // Goes in as the room available and comes back as the length used, to which the buffer is then
  // cut.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<std::uint8_t> packed(size);
  if (compress2(packed.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK) {
    return {};
  }
  packed.resize(size);
  return packed;
}

}  // namespace

void AppendKittyPicture(std::span<const std::uint8_t> rgb, int width, int height, int columns,
                        int rows, std::string& out) {
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
  if (width <= 0 || height <= 0 || columns <= 0 || rows <= 0 || rgb.size() < size) return;
  const std::vector<std::uint8_t> packed = Compressed(rgb.first(size));
  if (packed.empty()) return;
  const std::string text = Base64(packed);
  for (std::size_t at = 0; at < text.size(); at += kKittyChunkBytes) {
    // A text of exactly 4096 characters is one chunk with m=0; 5000 make 4096 with m=1, then 904
    // with m=0.
    const bool more = at + kKittyChunkBytes < text.size();
    out += "\x1b_G";
    if (at == 0) {
      out += "a=T,f=24,o=z,s=" + std::to_string(width) + ",v=" + std::to_string(height) +
             ",c=" + std::to_string(columns) + ",r=" + std::to_string(rows) + ",C=1,q=2,";
    }
    out += more ? "m=1;" : "m=0;";
    out.append(text, at, kKittyChunkBytes);
    out += "\x1b\\";
  }
}

}  // namespace pc
