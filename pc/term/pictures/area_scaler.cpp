#include "pc/term/pictures/area_scaler.h"

#include <algorithm>

namespace pc {

// Measured in units of 1/(from * to) of the axis, old pixel i spans [i * to, (i + 1) * to) and
// new pixel j spans [j * from, (j + 1) * from), so every overlap is a whole number and the
// weights of a new pixel add up to `from`.
AreaScaler::Axis AreaScaler::Shares(int from, int to) {
  Axis axis;
  for (long long j = 0; j < to; ++j) {
    axis.starts.push_back(static_cast<int>(axis.sources.size()));
    const long long begin = j * from;
    const long long end = begin + from;
    for (long long i = begin / to; i < from && i * to < end; ++i) {
      const long long overlap = std::min(end, (i + 1) * to) - std::max(begin, i * to);
      if (overlap <= 0) continue;
      axis.sources.push_back(static_cast<int>(i));
      axis.weights.push_back(static_cast<std::uint32_t>(overlap));
    }
  }
  axis.starts.push_back(static_cast<int>(axis.sources.size()));
  return axis;
}

AreaScaler::Rows AreaScaler::Scale(std::span<const std::uint8_t> rgb, int width, int height,
                                   int to_width, int to_height, std::vector<std::uint8_t>& scaled,
                                   Rows changed) {
  const std::size_t size = static_cast<std::size_t>(to_width) * to_height * 3;
  if (width != width_ || height != height_ || to_width != to_width_ || to_height != to_height_ ||
      scaled.size() != size) {
    width_ = width;
    height_ = height;
    to_width_ = to_width;
    to_height_ = to_height;
    across_axis_ = Shares(width, to_width);
    down_axis_ = Shares(height, to_height);
    across_.resize(static_cast<std::size_t>(height) * to_width * 3);
    sums_.resize(static_cast<std::size_t>(to_width) * 3);
    scaled.resize(size);
    changed = {0, height};
  }
  changed.first = std::max(changed.first, 0);
  changed.end = std::min(changed.end, height);
  if (changed.first >= changed.end) return {};

  // Across first: each new pixel of an old row as the sum of weight * value.
  for (int y = changed.first; y < changed.end; ++y) {
    const std::uint8_t* row = rgb.data() + static_cast<std::size_t>(y) * width * 3;
    std::uint32_t* out = across_.data() + static_cast<std::size_t>(y) * to_width * 3;
    for (int x = 0; x < to_width; ++x, out += 3) {
      std::uint32_t red = 0, green = 0, blue = 0;
      for (int k = across_axis_.starts[x]; k < across_axis_.starts[x + 1]; ++k) {
        const std::uint8_t* pixel = row + static_cast<std::size_t>(across_axis_.sources[k]) * 3;
        const std::uint32_t weight = across_axis_.weights[k];
        red += weight * pixel[0];
        green += weight * pixel[1];
        blue += weight * pixel[2];
      }
      out[0] = red;
      out[1] = green;
      out[2] = blue;
    }
  }

  // Then down, for the new rows that an old changed row reaches, rounding the sums of both
  // weights to the nearest value. The sums stay below 255 * width * height, within 32 bits for
  // any frame of the PC. A multiplication costs far less than a division, and a true quotient is
  // a whole number or at least 1 / total away from one, more than the margin added.
  Rows written{to_height, 0};
  const std::uint32_t total =
      static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
  const double reciprocal = 1.0 / total;
  for (int y = 0; y < to_height; ++y) {
    const int first_share = down_axis_.starts[y];
    const int end_share = down_axis_.starts[y + 1];
    if (down_axis_.sources[end_share - 1] < changed.first) continue;
    if (down_axis_.sources[first_share] >= changed.end) break;
    written.first = std::min(written.first, y);
    written.end = y + 1;
    std::fill(sums_.begin(), sums_.end(), total / 2);
    for (int k = first_share; k < end_share; ++k) {
      const std::uint32_t* row =
          across_.data() + static_cast<std::size_t>(down_axis_.sources[k]) * to_width * 3;
      const std::uint32_t weight = down_axis_.weights[k];
      for (std::size_t n = 0; n < sums_.size(); ++n) sums_[n] += weight * row[n];
    }
    std::uint8_t* out = scaled.data() + static_cast<std::size_t>(y) * to_width * 3;
    for (std::size_t n = 0; n < sums_.size(); ++n) {
      out[n] = static_cast<std::uint8_t>(sums_[n] * reciprocal + 1e-7);
    }
  }
  return written.first < written.end ? written : Rows{};
}

}  // namespace pc
