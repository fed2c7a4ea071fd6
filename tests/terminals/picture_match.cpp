#include "tests/terminals/picture_match.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>
#include <vector>

namespace terminals {
namespace {

// Blocks across and down. The coarse grid (blocks of about 15 pixels in a 100-column terminal)
// finds the picture's place and judges its colours; the fine one (about 6 pixels) its edges,
// which a picture that is frayed, rows shifted by a few pixels, has wrong.
struct Grid {
  int across, down;
};
constexpr Grid kCoarse{48, 36}, kFine{120, 90};
constexpr int kPlain = 40;

// Sums of each channel over the rectangle from the origin, for block means at any place.
class Integral {
 public:
  explicit Integral(const RgbImage& image) : width_(image.width + 1), sums_(3) {
    for (auto& sum : sums_) sum.assign(static_cast<std::size_t>(width_) * (image.height + 1), 0);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
        for (int c = 0; c < 3; ++c) {
          sums_[c][Index(x + 1, y + 1)] = image.rgb[at + c] + sums_[c][Index(x, y + 1)] +
                                          sums_[c][Index(x + 1, y)] - sums_[c][Index(x, y)];
        }
      }
    }
  }
  // Mean of the channels over [x0, x1) by [y0, y1), which must hold a pixel.
  std::array<double, 3> Mean(int x0, int y0, int x1, int y1) const {
    const double area = static_cast<double>(x1 - x0) * (y1 - y0);
    std::array<double, 3> mean{};
    for (int c = 0; c < 3; ++c) {
      const auto& s = sums_[c];
      mean[c] = static_cast<double>(s[Index(x1, y1)] - s[Index(x0, y1)] - s[Index(x1, y0)] +
                                    s[Index(x0, y0)]) /
                area;
    }
    return mean;
  }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
  int width_;
  std::vector<std::vector<std::int64_t>> sums_;
};

int Edge(int start, int length, int i, int count) {
  return start + static_cast<int>(std::lround(static_cast<double>(length) * i / count));
}

struct Score {
  double mean = std::numeric_limits<double>::infinity();
  double wrong = 1;
};

// The picture's block means, rows of blocks top down.
std::vector<std::array<double, 3>> BlockMeans(const Integral& source, int width, int height,
                                              Grid grid) {
  std::vector<std::array<double, 3>> means;
  for (int by = 0; by < grid.down; ++by) {
    for (int bx = 0; bx < grid.across; ++bx) {
      means.push_back(source.Mean(Edge(0, width, bx, grid.across), Edge(0, height, by, grid.down),
                                  Edge(0, width, bx + 1, grid.across),
                                  Edge(0, height, by + 1, grid.down)));
    }
  }
  return means;
}

Score ScoreAt(const Integral& shot, const std::vector<std::array<double, 3>>& want,
              const PixelRect& r, Grid grid) {
  Score score{0, 0};
  int wrong = 0;
  for (int by = 0; by < grid.down; ++by) {
    const int y0 = Edge(r.y, r.height, by, grid.down), y1 = Edge(r.y, r.height, by + 1, grid.down);
    for (int bx = 0; bx < grid.across; ++bx) {
      const int x0 = Edge(r.x, r.width, bx, grid.across);
      const int x1 = Edge(r.x, r.width, bx + 1, grid.across);
      const auto got = shot.Mean(x0, y0, x1, y1);
      const auto& expected = want[static_cast<std::size_t>(by) * grid.across + bx];
      double difference = 0;
      for (int c = 0; c < 3; ++c) difference = std::max(difference, std::abs(got[c] - expected[c]));
      score.mean += difference;
      if (difference > PictureMatch::kWrongBlock) ++wrong;
    }
  }
  const int blocks = grid.across * grid.down;
  score.mean /= blocks;
  score.wrong = static_cast<double>(wrong) / blocks;
  return score;
}

// The share of the pixels outside the rectangle that show the commonest colour there: the
// terminal's background, whatever colour it has.
double PlainOutside(const RgbImage& shot, const PixelRect& r, int margin) {
  std::map<std::uint32_t, long long> counts;
  long long outside = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (x >= r.x - margin && x < r.x + r.width + margin && y >= r.y - margin &&
          y < r.y + r.height + margin) {
        continue;
      }
      ++outside;
      ++counts[shot.Pixel(x, y)];
    }
  }
  if (outside == 0) return 1.0;
  std::uint32_t background = 0;
  long long most = -1;
  for (const auto& [colour, count] : counts) {
    if (count > most) {
      most = count;
      background = colour;
    }
  }
  long long plain = 0;
  for (const auto& [colour, count] : counts) {
    bool near = true;
    for (int shift : {16, 8, 0}) {
      near = near && std::abs(static_cast<int>(colour >> shift & 0xFF) -
                              static_cast<int>(background >> shift & 0xFF)) <= kPlain;
    }
    if (near) plain += count;
  }
  return static_cast<double>(plain) / static_cast<double>(outside);
}

}  // namespace

std::string PictureMatch::Describe() const {
  std::ostringstream text;
  text << "picture at " << rect.x << "," << rect.y << " size " << rect.width << "x" << rect.height
       << ": mean block difference " << mean_difference << ", " << wrong_blocks * 100
       << "% of blocks wrong, fine blocks " << fine_difference << ", " << plain_outside * 100
       << "% plain outside";
  return text.str();
}

PictureMatch MatchPicture(const RgbImage& shot, const RgbImage& picture, PixelRect expected,
                          int slack, int margin) {
  const Integral source(picture);
  const auto want = BlockMeans(source, picture.width, picture.height, kCoarse);
  const Integral image(shot);
  const auto coarse = BlockMeans(source, picture.width, picture.height, kCoarse);
  const auto fine = BlockMeans(source, picture.width, picture.height, kFine);
  PictureMatch best;
  Score best_score;
  auto search = [&](Grid grid, const std::vector<std::array<double, 3>>& means, bool size) {
    const PixelRect at = best.rect.width == 0 ? expected : best.rect;
    if (best.rect.width > 0) best_score = ScoreAt(image, means, at, grid);
    for (int a = -slack - (size ? 6 : 0); a <= slack; ++a) {
      for (int b = -slack; b <= slack; ++b) {
        const PixelRect r = size ? PixelRect{at.x, at.y, at.width + b, at.height + a}
                                 : PixelRect{at.x + b, at.y + a, at.width, at.height};
        if (r.x < 0 || r.y < 0 || r.width < kFine.across || r.height < kFine.down ||
            r.x + r.width > shot.width || r.y + r.height > shot.height ||
            std::abs(r.x - expected.x) > slack || std::abs(r.y - expected.y) > slack ||
            std::abs(r.width - expected.width) > slack || r.height - expected.height > slack ||
            expected.height - r.height > slack + 6) {
          continue;
        }
        const Score score = ScoreAt(image, means, r, grid);
        if (score.mean < best_score.mean) {
          best_score = score;
          best.rect = r;
        }
      }
    }
  };
  // Place, then size at the best place, then place again, the coarse blocks first: each is
  // smooth enough in the other's neighbourhood. The fine blocks settle what the black rows at
  // the picture's foot leave open.
  search(kCoarse, coarse, false);
  search(kCoarse, coarse, true);
  search(kCoarse, coarse, false);
  if (best.rect.width > 0) {
    best.mean_difference = best_score.mean;
    search(kFine, fine, true);
    search(kFine, fine, false);
    best.fine_difference = best_score.mean;
    const Score at_best = ScoreAt(image, coarse, best.rect, kCoarse);
    best.mean_difference = at_best.mean;
    best.wrong_blocks = at_best.wrong;
  } else {
    best.mean_difference = best_score.mean;
    best.wrong_blocks = best_score.wrong;
  }
  best.plain_outside = best.rect.width == 0 ? 0 : PlainOutside(shot, best.rect, margin);
  return best;
}

RgbImage ScaledNearest(const RgbImage& picture, int width, int height) {
  RgbImage scaled;
  scaled.width = width;
  scaled.height = height;
  scaled.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    const int sy = static_cast<int>((2LL * y + 1) * picture.height / (2LL * height));
    for (int x = 0; x < width; ++x) {
      const int sx = static_cast<int>((2LL * x + 1) * picture.width / (2LL * width));
      for (int c = 0; c < 3; ++c) {
        scaled.rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c] =
            picture.rgb[(static_cast<std::size_t>(sy) * picture.width + sx) * 3 + c];
      }
    }
  }
  return scaled;
}

}  // namespace terminals
