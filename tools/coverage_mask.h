// How much of each pixel a shape covers, from 0 to 1: what type and shapes are drawn into
// before they become colour numbers.
#pragma once

#include <algorithm>
#include <vector>

namespace tools {

struct CoverageMask {
  int width = 0, height = 0;
  std::vector<float> cover;

  CoverageMask(int w, int h) : width(w), height(h), cover(static_cast<std::size_t>(w) * h, 0.0f) {}

  float at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return cover[static_cast<std::size_t>(y) * width + x];
  }
  void Add(int x, int y, float amount) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    float& c = cover[static_cast<std::size_t>(y) * width + x];
    c = std::min(1.0f, c + amount);
  }
};

// The mask grown by an ellipse of the radii: an outline when drawn under the mask itself.
CoverageMask Grown(const CoverageMask& mask, float radius_x, float radius_y);
// The mask moved by whole pixels.
CoverageMask Shifted(const CoverageMask& mask, int dx, int dy);

}  // namespace tools
