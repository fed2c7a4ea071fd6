// Writing RGB pixels as a PNG file, for pictures of the graphics screens.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tools {

// Pixels as rows top to bottom, three bytes each (red, green, blue), width * height of them.
// Returns the empty string when the file is written, otherwise what went wrong.
std::string WritePng(const std::string& path, int width, int height,
                     std::span<const std::uint8_t> rgb);

}  // namespace tools
