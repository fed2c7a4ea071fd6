/*
 * Turns the stream of bytes written to one port into register updates, a flip-flop telling index
 * from data. The BIOS routines feed the same Write as the CPU does, so they obey the same palette
 * lock. Each resets the flip-flop, writes index and data pairs, and ends with a lone index byte
 * that turns the display back on. That last byte leaves the flip-flop at data, so the input status
 * port must be read before the next index is written.
 */
#include "pc/emulated/display/ega_attribute_controller.h"

namespace pc::display {
namespace {

// The bits each register has: the palette's six colour lines, then mode control, overscan,
// colour plane enable (with the video status select), panning and colour select.
std::uint8_t DefinedBits(std::uint8_t index, VideoChip chip) {
  bool vga = chip == VideoChip::kVga;
  if (index < port::kAttributePaletteCount) return 0x3F;
  switch (index) {
    case port::kAttributeModeControl:
      return vga ? 0xEF : 0x0F;
    case port::kAttributeOverscan:
      return vga ? 0xFF : 0x3F;
    case port::kAttributeColourPlaneEnable:
      return 0x3F;
    default:
      return 0x0F;
  }
}

}  // namespace

void EgaAttributeController::Write(std::uint8_t value) {
  if (expects_index_) {
    index_ = value & 0x3F;
    expects_index_ = false;
    return;
  }
  expects_index_ = true;
  std::uint8_t index = index_ & 0x1F;
  // The flip-flop has already moved on, so an ignored byte still completes its pair. Index 21h
  // followed by data leaves palette register 1 unchanged, while index 01h lets the data in.
  if (index < port::kAttributePaletteCount && DisplayEnabled()) return;
  Store(index, value);
}

std::uint8_t EgaAttributeController::Register(std::uint8_t index) const {
  return Has(index) ? registers_[index] : 0;
}

void EgaAttributeController::Store(std::uint8_t index, std::uint8_t value) {
  if (Has(index)) registers_[index] = value & DefinedBits(index, chip_);
}

void EgaAttributeController::BiosSetRegister(std::uint8_t index, std::uint8_t value) {
  ResetFlipFlop();
  Write(index);
  Write(value);
  Write(port::kAttributePaletteAddressSource);
}

void EgaAttributeController::BiosSetAll(std::span<const std::uint8_t, 17> table) {
  ResetFlipFlop();
  // These indexes have bit 5 clear, which unlocks the palette and blanks the screen until the
  // closing write.
  for (std::uint8_t n = 0; n < port::kAttributePaletteCount; ++n) {
    Write(n);
    Write(table[n]);
  }
  Write(port::kAttributeOverscan);
  Write(table[16]);
  Write(port::kAttributePaletteAddressSource);
}

void EgaAttributeController::BiosLoad(std::span<const std::uint8_t, 20> table) {
  ResetFlipFlop();
  for (std::size_t n = 0; n < table.size(); ++n) {
    Write(static_cast<std::uint8_t>(n));
    Write(table[n]);
  }
  // The table ends at index 13h, so colour select needs a pair of its own.
  if (chip_ == VideoChip::kVga) {
    Write(port::kAttributeColourSelect);
    Write(0);
  }
  Write(port::kAttributePaletteAddressSource);
}

}  // namespace pc::display
