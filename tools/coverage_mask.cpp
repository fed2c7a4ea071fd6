#include "tools/coverage_mask.h"

#include <cmath>

namespace tools {

CoverageMask Grown(const CoverageMask& mask, float radius_x, float radius_y) {
  CoverageMask grown(mask.width, mask.height);
  const int rx = static_cast<int>(std::ceil(radius_x)), ry = static_cast<int>(std::ceil(radius_y));
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      float most = 0.0f;
      for (int dy = -ry; dy <= ry; ++dy) {
        for (int dx = -rx; dx <= rx; ++dx) {
          const float fx = static_cast<float>(dx) / (radius_x + 0.5f);
          const float fy = static_cast<float>(dy) / (radius_y + 0.5f);
          if (fx * fx + fy * fy > 1.0f) continue;
          most = std::max(most, mask.at(x + dx, y + dy));
        }
      }
      grown.cover[static_cast<std::size_t>(y) * mask.width + x] = most;
    }
  }
  return grown;
}

CoverageMask Shifted(const CoverageMask& mask, int dx, int dy) {
  CoverageMask shifted(mask.width, mask.height);
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      shifted.cover[static_cast<std::size_t>(y) * mask.width + x] = mask.at(x - dx, y - dy);
    }
  }
  return shifted;
}

}  // namespace tools
