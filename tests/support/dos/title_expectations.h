// What TALVSHOW must show in either emulator: its 16-colour picture as the host's kit decodes it
// from the built library, the simulated PC's text screens at a moment of the show, and how a
// screenshot or a decoded screen differs from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/sim/sim_pc.h"
#include "tests/harness/images/rgb_image.h"
#include "tests/harness/images/text_screenshot.h"

namespace dosbox {

using namespace harness;

// The EGA graphics modes' screen.
inline constexpr int kPictureWidth = 640, kPictureHeight = 350;

// The 16-colour title picture, each pixel the EGA colour nearest to its palette entry, where
// TALVSHOW asks for it: from pixel column 0 and pixel row 1. Row 0 keeps the mode set's pixel
// value 0, which shows the picture's colour 0, and the picture's last row falls off the screen.
std::vector<std::uint8_t> ExpectedPicture();

// The screenshot's pixels that do not show the expected EGA colour. Each channel is read as the
// nearest of the EGA's four levels, 0, 55h, AAh and FFh, but no further off than `tolerance`.
int WrongPixels(const RgbImage& shot, const std::vector<std::uint8_t>& expected, int tolerance);

inline bool IsPictureMode(const RgbImage& shot) {
  return shot.width == kPictureWidth && shot.height == kPictureHeight;
}

// The simulated PC's screen at a moment of the show, on the adapter (the simulated PC's name).
pc::TextScreen SimulatedScreen(const std::string& adapter, double at_seconds);

// The cells of the decoded screen, within the rows and columns given (from 0), that do not look
// as the simulated PC's do, as notes; the decoder's problems first.
std::vector<std::string> Differences(const TextScreen& shown, const pc::TextScreen& expected,
                                     const GlyphTable& glyphs, int top = 0,
                                     int bottom = TextScreen::kRows - 1, int left = 0,
                                     int right = TextScreen::kColumns - 1);
// The first few notes, for a failure message.
std::string FirstNotes(const std::vector<std::string>& notes);

}  // namespace dosbox
