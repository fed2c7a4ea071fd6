// Where decoded pictures go. The decoder hands over the picture's format and palette first, then
// each row plane by plane, top to bottom, as bit planes of 8 pixels a byte with the leftmost
// pixel in bit 7: the form in which a plane writer puts them into EGA memory.
#pragma once

#include <cstdint>
#include <span>

namespace talv {

// The part of the screen that a picture covers, from its top left corner.
inline constexpr std::uint16_t kScreenWidth = 640;
inline constexpr std::uint16_t kScreenHeight = 350;

struct PictureFormat {
  std::uint16_t width = 0, height = 0;  // the shown part: the picture clipped to the screen
  std::uint8_t planes = 0;              // 1 (2 colours) or 4 (16 colours)
  // The header's 16-colour palette: 48 bytes, red, green, blue from 0 to 255; valid during the
  // call.
  std::span<const std::uint8_t> palette;
};

class PictureSink {
 public:
  virtual void BeginPicture(const PictureFormat& format) = 0;
  // One plane of one shown row: (width + 7) / 8 bytes, bits past the width clear. Valid during
  // the call.
  virtual void PlaneRow(std::uint16_t row, std::uint8_t plane,
                        std::span<const std::uint8_t> bits) = 0;

 protected:
  ~PictureSink() = default;
};

}  // namespace talv
