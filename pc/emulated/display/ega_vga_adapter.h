// The EGA and the VGA, each with a colour or a monochrome display, and the BIOS each brings.
// The graphics hardware (planes, sequencer, graphics and attribute controllers) is an
// EgaGraphics; the adapter adds the text buffer, the CRT controller, the miscellaneous output,
// the feature control and input status 1 (bit 0 while the display is not enabled, bit 3 in the
// vertical sync; a read also puts the attribute controller's flip-flop back to index).
//
// Bit 0 of the miscellaneous output places the CRT controller and the status port at 3Dxh
// (colour) or 3Bxh (monochrome), so an adapter leaves the other range to a second one. The
// memory map of the graphics controller places the CPU window: in a text mode the text buffer
// (32 KiB, at B8000h for the colour modes and B0000h for mode 7), in a graphics mode the planes
// at A0000h.
//
// Modes: 2, 3 and 10h with a colour display, 7 and 0Fh with a monochrome one. The EGA's
// registers are write-only; the VGA reads them back and its BIOS also answers the display
// combination (AX=1A00h). Both BIOSes answer the EGA information (AH=12h, BL=10h: 256 KiB) and
// the palette functions (AX=1000h, 1001h, 1002h).
#pragma once

#include <array>
#include <cstdint>

#include "pc/emulated/display/bios_adapter.h"
#include "pc/emulated/display/ega_graphics.h"
#include "pc/emulated/display/raster.h"

namespace pc::display {

class EgaVgaAdapter : public BiosAdapter {
 public:
  EgaVgaAdapter(VideoChip chip, Display display);

  std::uint8_t DisplayCode() const override;
  std::optional<std::uint8_t> Read(std::uint32_t linear) override;
  bool Write(std::uint32_t linear, std::uint8_t value) override;
  std::optional<PortRead> In(std::uint16_t port, std::uint64_t now_micros) override;
  bool Out(std::uint16_t port, std::uint8_t value) override;
  Picture Shown() const override;

  const EgaGraphics& graphics() const { return graphics_; }

 private:
  static constexpr std::size_t kTextSize = 0x8000;

  void Reset() override;
  std::uint8_t InitialMode() const override;
  std::uint16_t EquipmentVideo() const override;
  std::optional<ModeFields> LoadMode(std::uint8_t mode, bool keep_memory) override;
  bool ExtendedService(Registers& regs, AddressSpace& memory, std::uint8_t alternate) override;
  std::uint8_t ModeReported(const AddressSpace& memory) const override;

  bool Colour() const { return display_ == Display::kColour; }
  bool Vga() const { return chip_ == VideoChip::kVga; }
  void SetMiscOutput(std::uint8_t value);
  // The text buffer's byte at a linear address, in alphanumeric mode.
  std::uint8_t* TextAt(std::uint32_t linear);

  VideoChip chip_;
  Display display_;
  EgaGraphics graphics_;
  std::array<std::uint8_t, kTextSize> text_{};
  std::uint8_t misc_output_ = 0;
  std::uint8_t feature_control_ = 0;
  const Raster* raster_;
};

}  // namespace pc::display
