// Scales an RGB picture (three bytes a pixel, rows top down) to another size, each new pixel
// the average of the old pixels it covers, weighted by how much of each it covers. Shrinking
// thus keeps a line one pixel thin as a fainter line instead of dropping it, and growing by a
// whole factor repeats pixels exactly. When only some rows of a picture change, only the new
// rows that they reach are worked out again.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pc {

class AreaScaler {
 public:
  struct Rows {
    int first = 0;
    int end = 0;
  };

  // `rgb` holds at least width * height pixels, at most 2^24 / 255 of them (640 by 480 are
  // 307,200). Only its rows [changed.first, changed.end)
  // differ from the picture scaled last into `scaled`; all of it is scaled when the sizes or
  // `scaled` are not those of the last call. Returns the new rows that were written.
  Rows Scale(std::span<const std::uint8_t> rgb, int width, int height, int to_width, int to_height,
             std::vector<std::uint8_t>& scaled, Rows changed);

 private:
  // The old pixels under the new ones along an axis, new pixel j's from shares[starts[j]] to
  // shares[starts[j + 1]], each with its overlap.
  struct Axis {
    std::vector<int> starts;
    std::vector<int> sources;
    std::vector<std::uint32_t> weights;
  };
  static Axis Shares(int from, int to);

  int width_ = 0, height_ = 0, to_width_ = 0, to_height_ = 0;
  Axis across_axis_, down_axis_;
  std::vector<std::uint32_t> across_;  // each old row scaled across
  std::vector<std::uint32_t> sums_;
};

}  // namespace pc
