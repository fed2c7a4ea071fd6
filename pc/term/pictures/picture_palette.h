// The colours of a frame as numbered registers, for pictures sent as colour indices (sixels).
// A graphics mode shows at most 16 colours at once, so the registers are the frame's own
// colours, not a quantised approximation. A colour keeps its register from frame to frame:
// a terminal that shares its registers between pictures would otherwise recolour what is
// already on the screen when a later band defines a register anew.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pc {

class PicturePalette {
 public:
  // Terminals with fewer registers (a VT340 has 16) drop the rest.
  static constexpr std::size_t kMaxColours = 256;

  // Takes in the colours of `rgb` (three bytes a pixel). Colours beyond kMaxColours are left
  // out, and shown as the nearest register's.
  void Learn(std::span<const std::uint8_t> rgb);
  // The register whose colour is nearest to the pixel's.
  std::uint8_t Index(const std::uint8_t* pixel) const;

  // 0xRRGGBB, by register.
  const std::vector<std::uint32_t>& colours() const { return colours_; }

 private:
  std::uint8_t Nearest(std::uint32_t colour) const;

  std::vector<std::uint32_t> colours_;
  // The last colour looked up, and its register: runs of one colour are the common case.
  mutable std::uint32_t last_colour_ = 0xFFFFFFFF;
  mutable std::uint8_t last_index_ = 0;
};

}  // namespace pc
