// A window's pixels from the X window dump that xwd writes: the header, the colour map and the
// pixels of a TrueColor visual, as Xvfb's 24-bit screens have.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tests/harness/images/rgb_image.h"

namespace harness {

// Nothing (and why) when the dump is cut short or of a visual that is not TrueColor with whole
// bytes a pixel.
std::optional<RgbImage> ReadXwd(std::string_view dump, std::string* why = nullptr);

}  // namespace harness
