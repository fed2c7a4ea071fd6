// A picture as a PNG file for looking at: at its own pixels, or stretched to the 4:3 shape a
// monitor gives a 640x350 screen.
#pragma once

#include <string>

#include "tools/indexed_image.h"

namespace tools {

// Returns false when the file cannot be written. display_rows: the height to stretch to (0:
// the picture's own).
bool WritePngPreview(const std::string& file, const IndexedImage& image, const Palette16& palette,
                     int display_rows = 0);

}  // namespace tools
