// The attribute controller at port 3C0h: one port for index and data by turns, a flip-flop
// choosing which a write is, put back to index by a read of the input status port. Its
// registers: the 16 palette registers (00h-0Fh, a 6-bit colour each), mode control (10h),
// overscan (11h), colour plane enable (12h), horizontal panning (13h) and, on the VGA, colour
// select (14h). Bit 5 of the index, the palette address source, hands the palette to the
// display: while it is set the screen shows and palette writes are ignored, while it is clear
// the CPU may load the palette and the screen is blank.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "pc/emulated/display/video_chip.h"
#include "pc/video_ports.h"

namespace pc::display {

class EgaAttributeController {
 public:
  explicit EgaAttributeController(VideoChip chip) : chip_(chip) {}

  // A write to port 3C0h.
  void Write(std::uint8_t value);
  // The VGA's reads: port 3C0h gives the index (with the palette address source), 3C1h the
  // register it selects. Neither moves the flip-flop.
  std::uint8_t ReadIndex() const { return index_; }
  std::uint8_t ReadData() const { return Register(index_ & 0x1F); }
  // A read of the input status port.
  void ResetFlipFlop() { expects_index_ = true; }
  bool ExpectsIndex() const { return expects_index_; }
  bool DisplayEnabled() const { return (index_ & port::kAttributePaletteAddressSource) != 0; }

  std::uint8_t Register(std::uint8_t index) const;
  std::uint8_t PaletteRegister(std::uint8_t n) const { return registers_[n & 0x0F]; }

  // The palette register that a pixel's 4 plane bits select, through the colour plane enable.
  std::uint8_t PaletteIndex(std::uint8_t plane_bits) const {
    return plane_bits & registers_[port::kAttributeColourPlaneEnable] & 0x0F;
  }
  // The 6-bit colour that a pixel's 4 plane bits come out as.
  std::uint8_t Colour(std::uint8_t plane_bits) const {
    return registers_[PaletteIndex(plane_bits)];
  }

  // The BIOS palette services of interrupt 10h, done through the port as the BIOS does them:
  // the flip-flop reset, the registers written, and the palette handed back to the display.
  // AX=1000h: one register (BL; any of the controller's, as the BIOS does not check it).
  void BiosSetRegister(std::uint8_t index, std::uint8_t value);
  // AX=1001h: the border (overscan) colour.
  void BiosSetBorder(std::uint8_t value) { BiosSetRegister(port::kAttributeOverscan, value); }
  // AX=1002h: the 16 palette registers and the border, as the 17 bytes at ES:DX.
  void BiosSetAll(std::span<const std::uint8_t, 17> table);
  // A mode set: registers 00h-13h from the mode's table, and colour select 0 on the VGA.
  void BiosLoad(std::span<const std::uint8_t, 20> table);

 private:
  static constexpr std::uint8_t kCount = 0x15;
  bool Has(std::uint8_t index) const {
    return index < (chip_ == VideoChip::kVga ? kCount : port::kAttributeColourSelect);
  }
  void Store(std::uint8_t index, std::uint8_t value);

  VideoChip chip_;
  bool expects_index_ = true;
  std::uint8_t index_ = 0;
  std::array<std::uint8_t, kCount> registers_{};
};

}  // namespace pc::display
