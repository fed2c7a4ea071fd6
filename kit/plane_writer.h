// The sink that puts a decoded picture into the EGA's planes: through the sequencer's map mask
// and the CPU window at A000h, in write mode 0, with the picture's palette set into the
// attribute controller's registers by the BIOS.
#pragma once

#include <cstdint>

#include "kit/picture_sink.h"
#include "pc/pc.h"

namespace talv {

class PlaneWriter final : public PictureSink {
 public:
  // The picture's top left corner at pixel column `column` (a multiple of 8) and row `row`;
  // `monochrome_mode` is mode 0Fh, whose two planes are 0 and 2.
  PlaneWriter(pc::Pc& pc, std::uint16_t column, std::uint16_t row, bool monochrome_mode)
      : pc_(pc), column_(column), row_(row), monochrome_mode_(monochrome_mode) {}

  void BeginPicture(const PictureFormat& format) override;
  void PlaneRow(std::uint16_t row, std::uint8_t plane, std::span<const std::uint8_t> bits) override;
  // The map mask back to every plane, as the BIOS leaves it.
  void Finish();

 private:
  void SetMapMask(std::uint8_t mask);

  pc::Pc& pc_;
  std::uint16_t column_, row_;
  bool monochrome_mode_;
  std::uint8_t planes_ = 0;
  std::uint8_t map_mask_ = 0;
};

// The EGA's 6-bit colour nearest to a red, green, blue triple of 0 to 255: bits 2, 1, 0 the
// primary red, green, blue (two thirds of full), bits 5, 4, 3 the secondary (one third).
std::uint8_t EgaColourOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace talv
