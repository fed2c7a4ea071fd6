#include "tools/pcx_encoder.h"

#include <algorithm>
#include <vector>

namespace tools {
namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::uint8_t kRunMark = 0xC0;
constexpr int kLongestRun = 63;

void Put16(std::string& out, std::size_t at, int value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

int Planes(PcxLayout layout) {
  return layout == PcxLayout::kFourPlanes ? 4 : 1;
}

int BitsPerPixel(PcxLayout layout) {
  return layout == PcxLayout::kPackedNibbles ? 4 : 1;
}

// One scan line, plane after plane, each bytes_per_line long.
std::vector<std::uint8_t> ScanLine(const IndexedImage& image, int y, const PcxOptions& options,
                                   int bytes_per_line) {
  const int planes = Planes(options.layout);
  const int bits = BitsPerPixel(options.layout);
  const int pixels_per_byte = 8 / bits;
  std::vector<std::uint8_t> line(static_cast<std::size_t>(planes) * bytes_per_line,
                                 options.padding);
  for (int plane = 0; plane < planes; ++plane) {
    for (int byte = 0; byte < bytes_per_line; ++byte) {
      if (byte * pixels_per_byte >= image.width) break;
      int value = 0;
      for (int k = 0; k < pixels_per_byte; ++k) {
        const int x = byte * pixels_per_byte + k;
        const int shift = 8 - bits * (k + 1);
        const int mask = (1 << bits) - 1;
        int field = 0;
        if (x >= image.width) {
          field = (options.padding >> shift) & mask;
        } else if (options.layout == PcxLayout::kFourPlanes) {
          field = (image.at(x, y) >> plane) & 1;
        } else {
          field = image.at(x, y) & mask;
        }
        value |= field << shift;
      }
      line[static_cast<std::size_t>(plane) * bytes_per_line + byte] =
          static_cast<std::uint8_t>(value);
    }
  }
  return line;
}

void EncodeRuns(const std::vector<std::uint8_t>& bytes, std::string& out) {
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t run = 1;
    while (i + run < bytes.size() && bytes[i + run] == bytes[i] && run < kLongestRun) ++run;
    if (run > 1 || (bytes[i] & kRunMark) == kRunMark)
      out.push_back(static_cast<char>(kRunMark | run));
    out.push_back(static_cast<char>(bytes[i]));
    i += run;
  }
}

}  // namespace

std::string EncodePcx(const IndexedImage& image, const PcxOptions& options) {
  const int bits = BitsPerPixel(options.layout);
  const int needed = (image.width * bits + 7) / 8;
  const int bytes_per_line = options.bytes_per_line.value_or(static_cast<std::uint16_t>(needed));
  const int width = options.header_width.value_or(static_cast<std::uint16_t>(image.width));
  const int height = options.header_height.value_or(static_cast<std::uint16_t>(image.height));

  std::string out(kHeaderSize, '\0');
  out[0] = 0x0A;  // manufacturer
  out[1] = 5;     // version: with a palette
  out[2] = 1;     // run-length encoding
  out[3] = static_cast<char>(bits);
  Put16(out, 4, options.x_min);
  Put16(out, 6, options.y_min);
  Put16(out, 8, options.x_min + width - 1);
  Put16(out, 10, options.y_min + height - 1);
  Put16(out, 12, 96);
  Put16(out, 14, 96);
  for (std::size_t i = 0; i < options.palette.size(); ++i) {
    out[16 + 3 * i] = static_cast<char>(options.palette[i].r);
    out[17 + 3 * i] = static_cast<char>(options.palette[i].g);
    out[18 + 3 * i] = static_cast<char>(options.palette[i].b);
  }
  out[65] = static_cast<char>(Planes(options.layout));
  Put16(out, 66, bytes_per_line);
  Put16(out, 68, 1);  // colour palette

  if (options.runs_across_lines) {
    std::vector<std::uint8_t> all;
    for (int y = 0; y < image.height; ++y) {
      const std::vector<std::uint8_t> line = ScanLine(image, y, options, bytes_per_line);
      all.insert(all.end(), line.begin(), line.end());
    }
    EncodeRuns(all, out);
    return out;
  }
  // Each plane's line on its own, so that no run crosses a line's end.
  for (int y = 0; y < image.height; ++y) {
    const std::vector<std::uint8_t> line = ScanLine(image, y, options, bytes_per_line);
    for (std::size_t at = 0; at < line.size(); at += bytes_per_line) {
      EncodeRuns(std::vector<std::uint8_t>(line.begin() + at, line.begin() + at + bytes_per_line),
                 out);
    }
  }
  return out;
}

}  // namespace tools
