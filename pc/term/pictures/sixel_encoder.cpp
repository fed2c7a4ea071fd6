/*
 * Turns a picture of colour indices into sixel text, appended to the caller's string. A first pass
 * over the pixels finds the registers to define; then each band is drawn once for every colour in
 * it, the passes overlaying one another. Column patterns are gathered for a whole line before they
 * are written, so that equal neighbours can be run-length coded.
 */
#include "pc/term/pictures/sixel_encoder.h"

#include <array>
#include <vector>

namespace pc {
namespace {

constexpr int kBand = 6;

// Percent, as sixel colours are given: 0xAA is 67.
int Percent(std::uint32_t colour, int shift) {
  // Adding 127, just under half of 255, rounds to the nearest percent.
  return static_cast<int>(((colour >> shift & 0xFF) * 100 + 127) / 255);
}

void AppendRun(char sixel, int count, std::string& out) {
  // A repeat count pays from four on: "!4~" is three characters instead of four, while "!3~" would
  // save nothing over "~~~".
  if (count > 3) {
    out += '!';
    out += std::to_string(count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

}  // namespace

void AppendSixels(std::span<const std::uint8_t> indices, int width, int height,
                  std::span<const std::uint32_t> colours, std::string& out) {
  // Too few indices for the declared size append nothing, not even the introducer.
  if (width <= 0 || height <= 0 ||
      indices.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return;
  }
  // P2 = 1: pixels that no colour sets keep what is under them.
  out += "\x1bP0;1q\"1;1;" + std::to_string(width) + ';' + std::to_string(height);
  std::array<bool, 256> used{};
  for (std::uint8_t index : indices.first(static_cast<std::size_t>(width) * height)) {
    used[index] = true;
  }
  for (std::size_t i = 0; i < colours.size() && i < used.size(); ++i) {
    if (!used[i]) continue;
    out += '#' + std::to_string(i) + ";2;" + std::to_string(Percent(colours[i], 16)) + ';' +
           std::to_string(Percent(colours[i], 8)) + ';' + std::to_string(Percent(colours[i], 0));
  }

  std::vector<std::uint8_t> bits(static_cast<std::size_t>(width));
  for (int top = 0; top < height; top += kBand) {
    // The last band may be shorter: a height of 350 leaves 2 rows after 58 full bands.
    const int rows = std::min(kBand, height - top);
    std::array<bool, 256> in_band{};
    for (int y = top; y < top + rows; ++y) {
      for (int x = 0; x < width; ++x)
        in_band[indices[static_cast<std::size_t>(y) * width + x]] = true;
    }
    bool first_colour = true;
    for (std::size_t colour = 0; colour < in_band.size(); ++colour) {
      if (!in_band[colour]) continue;
      int last = -1;
      for (int x = 0; x < width; ++x) {
        std::uint8_t value = 0;
        for (int row = 0; row < rows; ++row) {
          if (indices[static_cast<std::size_t>(top + row) * width + x] == colour) {
            // The top row of the band is the lowest bit.
            value |= static_cast<std::uint8_t>(1 << row);
          }
        }
        bits[x] = value;
        // Blank columns after this one are not written; those before it are, as they move the
        // drawing position.
        if (value != 0) last = x;
      }
      // Each colour after the first goes back over the band's line from its start.
      if (!first_colour) out += '$';
      first_colour = false;
      out += '#' + std::to_string(colour);
      for (int x = 0; x <= last;) {
        int end = x + 1;
        while (end <= last && bits[end] == bits[x]) ++end;
        // Six bits give 0 to 63, sent as '?' to '~': rows 0 and 2 set make 5, which is 'D'.
        AppendRun(static_cast<char>('?' + bits[x]), end - x, out);
        x = end;
      }
    }
    // The next band; after the last one the cursor is left where it is.
    if (top + kBand < height) out += '-';
  }
  out += "\x1b\\";
}

}  // namespace pc
