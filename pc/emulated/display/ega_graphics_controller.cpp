#include "pc/emulated/display/ega_graphics_controller.h"

#include <bit>

namespace pc::display {
namespace {

// The bits each register has; the others read back as 0.
constexpr std::array<std::uint8_t, EgaGraphicsController::kCount> kDefinedBits = {
    0x0F, 0x0F, 0x0F, 0x1F, 0x03, 0x7F, 0x0F, 0x0F, 0xFF};

constexpr std::uint8_t Fill(bool bit) {
  return bit ? 0xFF : 0x00;
}

}  // namespace

void EgaGraphicsController::SetRegister(std::uint8_t index, std::uint8_t value) {
  if (index < kCount) registers_[index] = value & kDefinedBits[index];
}

std::uint8_t EgaGraphicsController::CpuRead(const EgaPlanes& planes, std::uint16_t offset) {
  for (int n = 0; n < EgaPlanes::kCount; ++n) latches_[n] = planes.plane[n][offset];
  if ((registers_[port::kGraphicsMode] & 0x08) == 0)
    return latches_[registers_[port::kGraphicsReadMapSelect]];

  // Read mode 1: a bit is set where the pixel's value matches the colour compare register in
  // every plane that the colour don't care register keeps.
  std::uint8_t differs = 0;
  for (int n = 0; n < EgaPlanes::kCount; ++n) {
    if ((registers_[port::kGraphicsColourDontCare] >> n & 1) == 0) continue;
    differs = static_cast<std::uint8_t>(
        differs | (latches_[n] ^ Fill((registers_[port::kGraphicsColourCompare] >> n & 1) != 0)));
  }
  return static_cast<std::uint8_t>(~differs);
}

std::uint8_t EgaGraphicsController::Combine(std::uint8_t source, int plane) const {
  std::uint8_t latch = latches_[plane];
  switch (registers_[port::kGraphicsDataRotate] >> 3) {
    case 1:
      return source & latch;
    case 2:
      return source | latch;
    case 3:
      return source ^ latch;
    default:
      return source;
  }
}

std::uint8_t EgaGraphicsController::Source(std::uint8_t cpu, std::uint8_t rotated,
                                           int plane) const {
  const bool set_reset = (registers_[port::kGraphicsSetReset] >> plane & 1) != 0;
  switch (registers_[port::kGraphicsMode] & 0x03) {
    case 0:
      return (registers_[port::kGraphicsEnableSetReset] >> plane & 1) != 0 ? Fill(set_reset)
                                                                           : rotated;
    case 2:
      return Fill((cpu >> plane & 1) != 0);
    default:  // 3: set/reset for every plane, the rotated byte being the mask
      return Fill(set_reset);
  }
}

void EgaGraphicsController::CpuWrite(EgaPlanes& planes, std::uint16_t offset, std::uint8_t value,
                                     std::uint8_t map_mask) {
  const std::uint8_t write_mode = registers_[port::kGraphicsMode] & 0x03;
  // The EGA has no write mode 3; its writes in that setting are not modelled.
  if (write_mode == 3 && chip_ == VideoChip::kEga) return;
  const std::uint8_t rotated = std::rotr(value, registers_[port::kGraphicsDataRotate] & 0x07);
  std::uint8_t bit_mask = registers_[port::kGraphicsBitMask];
  if (write_mode == 3) bit_mask &= rotated;

  for (int n = 0; n < EgaPlanes::kCount; ++n) {
    if ((map_mask >> n & 1) == 0) continue;
    if (write_mode == 1) {
      planes.plane[n][offset] = latches_[n];
      continue;
    }
    std::uint8_t combined = Combine(Source(value, rotated, n), n);
    planes.plane[n][offset] =
        static_cast<std::uint8_t>((combined & bit_mask) | (latches_[n] & ~bit_mask));
  }
}

}  // namespace pc::display
