#include "tools/title_scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/coverage_mask.h"
#include "tools/title_design.h"
#include "tools/type_setter.h"

namespace tools {
namespace {

using namespace title_design;

// --- the shapes both pictures share ----------------------------------------------------------

struct Random {
  std::uint32_t state;
  std::uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  float Unit() { return static_cast<float>(Next() >> 8) / static_cast<float>(1 << 24); }
};

enum class StarKind { kFaint, kPlain, kBright };
struct Star {
  int x, y;
  StarKind kind;
};

struct Shapes {
  std::vector<float> far_ridge, near_ridge;  // row of the top of the land in each column
  CoverageMask fortress{kWidth, kHeight};
  CoverageMask windows{kWidth, kHeight};
  CoverageMask keyhole{kWidth, kHeight};
  CoverageMask title{kWidth, kHeight};
  CoverageMask version{kWidth, kHeight};
  TextBox title_box, version_box;
  std::vector<Star> stars;
};

// Midpoint displacement along a line, smoothed: a ridge that wanders by up to swing.
std::vector<float> Ridge(Random& random, float row, float swing, float roughness) {
  const int size = 1024;
  std::vector<float> h(size + 1, 0.0f);
  float amplitude = swing;
  for (int step = size; step > 1; step /= 2) {
    for (int i = step / 2; i < size; i += step) {
      h[i] = (h[i - step / 2] + h[i + step / 2]) / 2 + (random.Unit() * 2 - 1) * amplitude;
    }
    amplitude *= roughness;
  }
  std::vector<float> ridge(kWidth);
  for (int x = 0; x < kWidth; ++x) ridge[x] = row + h[static_cast<std::size_t>(x) * size / kWidth];
  return ridge;
}

void FillRect(CoverageMask& mask, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) mask.Add(x, y, 1.0f);
  }
}

// A pointed roof: a triangle from the apex down to the eaves, a little wider than the tower.
void FillRoof(CoverageMask& mask, int left, int right, int eaves, int apex) {
  const float middle = static_cast<float>(left + right) / 2.0f;
  const float half = static_cast<float>(right - left) / 2.0f + 2;
  for (int y = apex; y < eaves; ++y) {
    const float spread = half * static_cast<float>(y - apex) / static_cast<float>(eaves - apex);
    FillRect(mask, static_cast<int>(std::lround(middle - spread)), y,
             static_cast<int>(std::lround(middle + spread)) + 1, y + 1);
  }
}

// Merlons along a wall top: teeth of the width, every period.
void FillMerlons(CoverageMask& mask, int left, int right, int top, int width, int period,
                 int height) {
  for (int x = left; x + width <= right; x += period)
    FillRect(mask, x, top - height, x + width, top);
}

struct Tower {
  int left, right, top, roof;  // roof: the apex row, or 0 for a flat top with merlons
};

void DrawFortress(Shapes& s) {
  const int g = kFortressGround;
  const int l = kFortressLeft;
  // The curtain wall, the towers at its ends and beside the gate, and the keep behind.
  FillRect(s.fortress, l + 10, 236, kFortressRight - 10, g + 12);
  FillMerlons(s.fortress, l + 12, kFortressRight - 10, 236, 5, 9, 5);
  const std::array<Tower, 5> towers = {{
      {l, l + 26, 206, 176},
      {kFortressRight - 26, kFortressRight, 212, 184},
      {l + 62, l + 80, 222, 0},
      {l + 94, l + 112, 222, 0},
      {l + 70, l + 104, 168, 122},
  }};
  for (const Tower& t : towers) {
    FillRect(s.fortress, t.left, t.top, t.right, g + 12);
    if (t.roof != 0) {
      FillRoof(s.fortress, t.left, t.right, t.top + 1, t.roof);
    } else {
      FillMerlons(s.fortress, t.left, t.right, t.top, 4, 7, 4);
    }
  }
  // A banner on the keep's spire.
  FillRect(s.fortress, l + 86, 108, l + 88, 124);
  FillRect(s.fortress, l + 88, 108, l + 100, 114);
  // Lit slit windows, and the keep's keyhole window over the gate.
  for (const auto& [x, y] : std::array<std::pair<int, int>, 9>{{{l + 11, 222},
                                                                {l + 11, 246},
                                                                {kFortressRight - 15, 228},
                                                                {kFortressRight - 15, 252},
                                                                {l + 69, 232},
                                                                {l + 101, 232},
                                                                {l + 38, 252},
                                                                {kFortressRight - 44, 252},
                                                                {l + 86, 262}}}) {
    FillRect(s.windows, x, y, x + 3, y + 7);
  }
  const float cx = l + 87.0f, cy = 182;
  for (int y = 174; y < 214; ++y) {
    for (int x = l + 76; x < l + 99; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx;
      const float dy = (static_cast<float>(y) + 0.5f - cy) / kRowsPerUnit;
      const bool round = dx * dx + dy * dy <= 5.0f * 5.0f;
      const float half = 1.0f + static_cast<float>(y - 184) * 0.13f;
      const bool foot = y >= 184 && y < 201 && std::fabs(dx) <= half;
      if (round || foot) s.keyhole.Add(x, y, 1.0f);
    }
  }
  // The gate, dark in the lit wall of the gatehouse.
  for (int y = g - 22; y < g + 12; ++y) {
    for (int x = l + 80; x < l + 94; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - (l + 87.0f);
      const float dy = (static_cast<float>(y) - (g - 15.0f)) / kRowsPerUnit;
      if (y >= g - 15 || dx * dx + dy * dy <= 49.0f) s.windows.Add(x, y, 1.0f);
    }
  }
}

bool NearMoon(float x, float y, float margin) {
  const float dx = x - kMoonX, dy = y / kRowsPerUnit - kMoonY;
  return dx * dx + dy * dy < (kMoonRadius + margin) * (kMoonRadius + margin);
}

bool Inside(const TextBox& box, int x, int y, int margin) {
  return x >= box.left - margin && x < box.right + margin && y >= box.top - margin &&
         y < box.bottom + margin;
}

Shapes MakeShapes(const TitleFonts& fonts) {
  Shapes s;
  Random ridges{kRidgeSeed};
  s.far_ridge = Ridge(ridges, kFarRidgeRow, kFarRidgeSwing, 0.58f);
  s.near_ridge = Ridge(ridges, kNearRidgeRow, kNearRidgeSwing, 0.5f);
  // The hill rises to a crown under the fortress.
  for (int x = 0; x < kWidth; ++x) {
    const float from_centre =
        std::fabs(static_cast<float>(x) - (kFortressLeft + kFortressRight) / 2.0f);
    const float crown = kFortressGround + std::max(0.0f, from_centre - 80) * 0.35f;
    s.near_ridge[x] = std::min(s.near_ridge[x], crown);
  }
  DrawFortress(s);

  const TypeSetter title(fonts.title, kRowsPerUnit * kTitleStretch);
  const float em = 100 * kTitleWidth / title.Width(kTitle, 100, kTitleTracking * 100 / 60);
  const float width = title.Width(kTitle, em, kTitleTracking);
  s.title_box =
      title.Draw(s.title, kTitle, em, (kWidth - width) / 2, kTitleBaseline, kTitleTracking);
  const TypeSetter text(fonts.text, kRowsPerUnit);
  const float version_width = text.Width(kVersion, kVersionEm, 1);
  s.version_box =
      text.Draw(s.version, kVersion, kVersionEm, (kWidth - version_width) / 2, kVersionBaseline, 1);

  Random random{kStarSeed};
  while (static_cast<int>(s.stars.size()) < kStars) {
    const int x = static_cast<int>(random.Unit() * kWidth);
    // More stars high up, where the sky is darkest.
    const float high = random.Unit();
    const int y = static_cast<int>(high * high * (kFarRidgeRow - kFarRidgeSwing));
    const float kind = random.Unit();
    if (static_cast<float>(y) >= s.far_ridge[x] - 6 ||
        NearMoon(static_cast<float>(x), static_cast<float>(y), 18) ||
        Inside(s.title_box, x, y, 6) || Inside(s.version_box, x, y, 6) || s.fortress.at(x, y) > 0 ||
        s.fortress.at(x, y + 3) > 0) {
      continue;
    }
    s.stars.push_back({x, y,
                       kind < 0.08f   ? StarKind::kBright
                       : kind < 0.45f ? StarKind::kPlain
                                      : StarKind::kFaint});
  }
  return s;
}

// --- colours -----------------------------------------------------------------------------

// The 8x8 ordered dither: a threshold from 0 to 1 for each pixel.
float Threshold(int x, int y) {
  static constexpr std::array<std::array<int, 8>, 8> kBayer = {{{0, 32, 8, 40, 2, 34, 10, 42},
                                                                {48, 16, 56, 24, 50, 18, 58, 26},
                                                                {12, 44, 4, 36, 14, 46, 6, 38},
                                                                {60, 28, 52, 20, 62, 30, 54, 22},
                                                                {3, 35, 11, 43, 1, 33, 9, 41},
                                                                {51, 19, 59, 27, 49, 17, 57, 25},
                                                                {15, 47, 7, 39, 13, 45, 5, 37},
                                                                {63, 31, 55, 23, 61, 29, 53, 21}}};
  return (static_cast<float>(kBayer[y & 7][x & 7]) + 0.5f) / 64.0f;
}

// Between colours a and b at the fraction t of the way, as the dither pattern shows it.
std::uint8_t Mix(int x, int y, std::uint8_t a, std::uint8_t b, float t) {
  return t > Threshold(x, y) ? b : a;
}

std::uint8_t Sky(int x, int y) {
  const float t = std::clamp(static_cast<float>(y) / kHorizonRow, 0.0f, 1.0f);
  for (std::size_t i = 1; i < kSky.size(); ++i) {
    if (t <= kSky[i].at) {
      const float part = (t - kSky[i - 1].at) / (kSky[i].at - kSky[i - 1].at);
      return Mix(x, y, kSky[i - 1].colour, kSky[i].colour, part);
    }
  }
  return kSky.back().colour;
}

// Distance from the moon's centre in display units, and where on its face a pixel is.
float MoonDistance(int x, int y) {
  const float dx = static_cast<float>(x) + 0.5f - kMoonX;
  const float dy = (static_cast<float>(y) + 0.5f) / kRowsPerUnit - kMoonY;
  return std::sqrt(dx * dx + dy * dy);
}

// Darker seas on the moon's face: a few soft blobs, in units from its centre.
float MoonSea(int x, int y) {
  struct Blob {
    float x, y, r, depth;
  };
  static constexpr std::array<Blob, 4> kSeas = {
      {{-9, -7, 12, 0.75f}, {10, 1, 8, 0.6f}, {-1, 5, 6, 0.45f}, {4, 17, 4, 0.4f}}};
  const float ux = static_cast<float>(x) + 0.5f - kMoonX;
  const float uy = (static_cast<float>(y) + 0.5f) / kRowsPerUnit - kMoonY;
  float sea = 0;
  for (const Blob& b : kSeas) {
    const float d = std::hypot(ux - b.x, uy - b.y) / b.r;
    sea = std::max(sea, b.depth * std::clamp(1.2f - d, 0.0f, 1.0f));
  }
  return sea;
}

bool Covered(const CoverageMask& mask, int x, int y) {
  return mask.at(x, y) >= 0.5f;
}

void PaintStars(IndexedImage& image, const Shapes& s, std::uint8_t faint, std::uint8_t plain,
                std::uint8_t bright, std::uint8_t rays) {
  for (const Star& star : s.stars) {
    switch (star.kind) {
      case StarKind::kFaint:
        image.at(star.x, star.y) = faint;
        break;
      case StarKind::kPlain:
        image.at(star.x, star.y) = plain;
        break;
      case StarKind::kBright:
        // A sparkle: longer across than down, as the pixels are taller than wide.
        for (int d = -2; d <= 2; ++d) {
          if (star.x + d >= 0 && star.x + d < kWidth) image.at(star.x + d, star.y) = rays;
        }
        for (int d = -1; d <= 1; ++d) {
          if (star.y + d >= 0) image.at(star.x, star.y + d) = rays;
        }
        image.at(star.x, star.y) = bright;
        break;
    }
  }
}

// Rules either side of the version line, of every step-th pixel.
void DrawRules(IndexedImage& image, const Shapes& s, std::uint8_t colour, int step) {
  const int row = (s.version_box.top + s.version_box.bottom) / 2;
  for (int x = s.title_box.left + 40; x < s.version_box.left - 12; x += step) {
    image.at(x, row) = colour;
  }
  for (int x = s.version_box.right + 12; x < s.title_box.right - 40; x += step) {
    image.at(x, row) = colour;
  }
}

Palette16 PaletteOf(const std::array<std::uint8_t, 16>& numbers) {
  Palette16 palette;
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = EgaColour(numbers[i]);
  return palette;
}

}  // namespace

TitlePicture DrawColourTitle(const TitleFonts& fonts) {
  const Shapes s = MakeShapes(fonts);
  IndexedImage image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t colour = Sky(x, y);
      // The moon's halo brightens the sky around it.
      const float moon = MoonDistance(x, y);
      if (moon < kHaloRadius) {
        const float glow = std::pow(1 - (moon - kMoonRadius) / (kHaloRadius - kMoonRadius), 2.0f);
        if (colour <= kDusk) colour = Mix(x, y, colour, kDusk, glow);
        if (glow > 0.45f) colour = Mix(x, y, colour, kHaze, (glow - 0.45f) * 1.6f);
        if (glow > 0.85f) colour = Mix(x, y, colour, kGlow, (glow - 0.85f) * 5);
      }
      if (moon < kMoonRadius) {
        colour = Mix(x, y, kMoon, kMoonShade, MoonSea(x, y));
        // The limb darkens towards the edge.
        if (moon > kMoonRadius - 2.5f) colour = Mix(x, y, colour, kMoonShade, 0.5f);
      }
      image.at(x, y) = colour;
    }
  }
  PaintStars(image, s, kHaze, kMist, kWhite, kGlow);
  for (int x = 0; x < kWidth; ++x) {
    const int far_top = static_cast<int>(std::lround(s.far_ridge[x]));
    const int near_top = static_cast<int>(std::lround(s.near_ridge[x]));
    for (int y = std::max(0, far_top); y < kHeight; ++y) {
      // Moonlight on the far mountains' upper slopes: their snow fades into the dark.
      const float lit = std::clamp(1.0f - static_cast<float>(y - far_top) / 26.0f, 0.0f, 1.0f);
      const float light_side =
          s.far_ridge[std::min(x + 3, kWidth - 1)] > s.far_ridge[x] ? 1 : 0.45f;
      std::uint8_t colour = Mix(x, y, kNight, kDusk, lit * light_side);
      if (y - far_top < 2) colour = kHaze;
      image.at(x, y) = colour;
    }
    for (int y = std::max(0, near_top); y < kHeight; ++y) {
      image.at(x, y) = y - near_top < 1 ? kNight : kBlack;
    }
  }
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (Covered(s.fortress, x, y)) image.at(x, y) = kBlack;
      if (Covered(s.windows, x, y)) image.at(x, y) = y > kFortressGround - 23 ? kEmber : kAmber;
      if (Covered(s.keyhole, x, y)) image.at(x, y) = y < 189 ? kGold : kAmber;
    }
  }
  // The gate's light spills a little onto the path before it.
  for (int y = kFortressGround + 1; y < kHeight; ++y) {
    const float spread = 7 + static_cast<float>(y - kFortressGround) * 1.2f;
    for (int x = 0; x < kWidth; ++x) {
      const float dx = std::fabs(static_cast<float>(x) + 0.5f - (kFortressLeft + 87.0f));
      if (dx > spread) continue;
      const float fade = (1 - dx / spread) * (1 - static_cast<float>(y - kFortressGround) / 54.0f);
      if (fade > 0) image.at(x, y) = Mix(x, y, kBlack, kEmber, fade * 0.9f);
    }
  }

  // The name: a dark shadow, an ember outline, and gold from light to deep.
  const CoverageMask outline = Grown(s.title, 2.0f, 1.5f);
  const CoverageMask shadow = Shifted(Grown(s.title, 2.0f, 1.5f), 4, 3);
  const float top = static_cast<float>(s.title_box.top),
              bottom = static_cast<float>(s.title_box.bottom);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (Covered(shadow, x, y)) image.at(x, y) = kBlack;
      if (Covered(outline, x, y)) image.at(x, y) = kEmber;
      if (Covered(s.title, x, y)) {
        const float t = (static_cast<float>(y) - top) / (bottom - top);
        image.at(x, y) = t < 0.45f ? Mix(x, y, kGold, kAmber, t / 0.45f)
                                   : Mix(x, y, kAmber, kBronze, (t - 0.45f) / 0.55f);
      }
      if (Covered(s.version, x, y)) image.at(x, y) = kGrey;
    }
  }
  DrawRules(image, s, kBronze, 1);
  return {image, PaletteOf(kEgaColours)};
}

TitlePicture DrawTwoColourTitle(const TitleFonts& fonts) {
  const Shapes s = MakeShapes(fonts);
  constexpr std::uint8_t kDark = 0, kLight = 1;
  IndexedImage image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Only a thin glow near the horizon and around the moon lights the dark sky.
      const float t = std::clamp(static_cast<float>(y) / kHorizonRow, 0.0f, 1.0f);
      float light = std::pow(t, 6.0f) * 0.13f;
      const float moon = MoonDistance(x, y);
      if (moon < kHaloRadius) {
        light = std::max(
            light, 0.25f * std::pow(1 - (moon - kMoonRadius) / (kHaloRadius - kMoonRadius), 2.0f));
      }
      std::uint8_t colour = Mix(x, y, kDark, kLight, light);
      if (moon < kMoonRadius) colour = Mix(x, y, kLight, kDark, MoonSea(x, y) * 0.35f);
      image.at(x, y) = colour;
    }
  }
  PaintStars(image, s, kLight, kLight, kLight, kLight);
  for (int x = 0; x < kWidth; ++x) {
    const int far_top = static_cast<int>(std::lround(s.far_ridge[x]));
    const int near_top = static_cast<int>(std::lround(s.near_ridge[x]));
    for (int y = std::max(0, far_top); y < kHeight; ++y) {
      const float lit = std::clamp(1.0f - static_cast<float>(y - far_top) / 22.0f, 0.0f, 1.0f);
      image.at(x, y) = y == far_top ? kLight : Mix(x, y, kDark, kLight, lit * 0.3f);
    }
    for (int y = std::max(0, near_top); y < kHeight; ++y)
      image.at(x, y) = y == near_top ? kLight : kDark;
  }
  const CoverageMask fortress_edge = Grown(s.fortress, 1.0f, 1.0f);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (Covered(fortress_edge, x, y)) image.at(x, y) = kLight;
      if (Covered(s.fortress, x, y)) image.at(x, y) = kDark;
      if (Covered(s.windows, x, y) || Covered(s.keyhole, x, y)) image.at(x, y) = kLight;
    }
  }
  // The name in light with a clear dark margin, cut round by a thin light line.
  const CoverageMask margin = Grown(s.title, 3.0f, 2.0f);
  const CoverageMask rim = Grown(s.title, 4.0f, 3.0f);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (Covered(rim, x, y)) image.at(x, y) = kLight;
      if (Covered(margin, x, y) || Inside(s.version_box, x, y, 3)) image.at(x, y) = kDark;
      if (Covered(s.title, x, y) || Covered(s.version, x, y)) image.at(x, y) = kLight;
    }
  }
  DrawRules(image, s, kLight, 2);
  Palette16 palette = EgaDefaultPalette();
  palette[0] = EgaColour(0x00);
  palette[1] = EgaColour(0x3F);
  return {image, palette};
}

}  // namespace tools
