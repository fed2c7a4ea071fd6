// A screenshot read from a PNG file, with libpng.
#pragma once

#include <filesystem>
#include <optional>

#include "tests/harness/images/rgb_image.h"

namespace harness {

// Nothing when the file is missing, not a PNG or not complete yet.
std::optional<RgbImage> ReadPng(const std::filesystem::path& path);

}  // namespace harness
