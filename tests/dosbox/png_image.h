// A screenshot as RGB pixels, read with libpng.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace dosbox {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom, three bytes a pixel

  // 0xRRGGBB
  std::uint32_t Pixel(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return static_cast<std::uint32_t>(rgb[at] << 16 | rgb[at + 1] << 8 | rgb[at + 2]);
  }
  friend bool operator==(const RgbImage&, const RgbImage&) = default;
};

// Nothing when the file is missing, not a PNG or not complete yet.
std::optional<RgbImage> ReadPng(const std::filesystem::path& path);

}  // namespace dosbox
