// A screenshot that QEMU's monitor writes (screendump): a binary PPM, read as RGB pixels.
#pragma once

#include <filesystem>
#include <optional>

#include "tests/harness/images/rgb_image.h"

namespace harness {

// Nothing when the file is missing, not a PPM of 8-bit samples or not complete yet.
std::optional<RgbImage> ReadPpm(const std::filesystem::path& path);

}  // namespace harness
