// The title pictures' design: a fortress on a hill under a moonlit night sky, the product's name
// in gold above it and the version line beneath. Geometry is in screen pixels (640x350) unless
// it says display units: a 4:3 monitor shows 640x350 pixels as 640x480 units, so round things
// are drawn in units and squeezed into rows.
#pragma once

#include <array>
#include <cstdint>

namespace tools::title_design {

inline constexpr int kWidth = 640, kHeight = 350;
inline constexpr float kRowsPerUnit = 350.0f / 480.0f;

inline constexpr char kTitle[] = "TALVERGARDION";
inline constexpr char kVersion[] = "Version 1.5.0";

// The sixteen colours, each one of the EGA's 64 (bits 0-2 blue, green, red; 3-5 the same at a
// third).
enum Colour : std::uint8_t {
  kBlack,      // 000000
  kNight,      // 000055
  kDeepBlue,   // 0000AA
  kDusk,       // 0055AA
  kHaze,       // 5555AA
  kGlow,       // 5555FF
  kMist,       // AAAAFF
  kGrey,       // AAAAAA
  kSlate,      // 555555
  kWhite,      // FFFFFF
  kMoon,       // FFFFAA
  kMoonShade,  // AAAA55
  kGold,       // FFFF55
  kAmber,      // FFAA00
  kBronze,     // AA5500
  kEmber,      // 550000
};
inline constexpr std::array<std::uint8_t, 16> kEgaColours = {
    0x00, 0x08, 0x01, 0x11, 0x31, 0x39, 0x0F, 0x07, 0x38, 0x3F, 0x37, 0x0E, 0x3E, 0x26, 0x14, 0x20};

// The sky from the top (0) to the horizon row (1): colours at their stops, dithered between.
struct SkyStop {
  float at;
  Colour colour;
};
inline constexpr int kHorizonRow = 265;
inline constexpr std::array<SkyStop, 6> kSky = {{{0.00f, kBlack},
                                                 {0.22f, kNight},
                                                 {0.55f, kDeepBlue},
                                                 {0.80f, kDusk},
                                                 {0.95f, kHaze},
                                                 {1.00f, kHaze}}};

// The moon, in display units.
inline constexpr float kMoonX = 548, kMoonY = 70, kMoonRadius = 30, kHaloRadius = 70;

inline constexpr std::uint32_t kStarSeed = 0x7A1B5EEDu;
inline constexpr int kStars = 190;

// Ridges: rows of the far mountains and the near hill, with how far they wander.
inline constexpr std::uint32_t kRidgeSeed = 0x51E77Au;
inline constexpr float kFarRidgeRow = 238, kFarRidgeSwing = 34;
inline constexpr float kNearRidgeRow = 300, kNearRidgeSwing = 16;

// The fortress stands on the near hill's crown.
inline constexpr int kFortressLeft = 54, kFortressRight = 226, kFortressGround = 296;

// Type: the title's width and baseline, and how much taller than the font it is drawn.
inline constexpr float kTitleWidth = 600, kTitleTracking = 3, kTitleStretch = 1.45f;
inline constexpr int kTitleBaseline = 118;
inline constexpr float kVersionEm = 17;
inline constexpr int kVersionBaseline = 148;

}  // namespace tools::title_design
