// The graphics hardware that an EGA or a VGA adapter model owns: the four planes, the
// sequencer, the graphics controller with its latches and the attribute controller, reached
// through their ports and the CPU window, set up for a mode as the BIOS does, and read out
// pixel by pixel for front ends and tests. The CRT controller, the miscellaneous output and
// input status ports and the text buffer stay with the adapter, which forwards input status
// reads here. Pixels are read as the 640 by 350 modes lay them out: 80 bytes a row from offset
// 0 (the CRT controller's start address and panning are not applied). On the VGA the colours
// are those of the DAC's default EGA palette.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "pc/emulated/display/ega_attribute_controller.h"
#include "pc/emulated/display/ega_colours.h"
#include "pc/emulated/display/ega_graphics_controller.h"
#include "pc/emulated/display/ega_planes.h"
#include "pc/emulated/display/ega_sequencer.h"
#include "pc/emulated/display/video_chip.h"

namespace pc::display {

class EgaGraphics {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 350;
  static constexpr int kBytesPerRow = kWidth / 8;

  // Powered on in mode 3 (colour display) or 7 (monochrome), as the adapter's BIOS starts.
  EgaGraphics(VideoChip chip, Display display);

  // Ports of the sequencer, the graphics controller and the attribute controller (video_ports.h).
  // Out returns
  // false for a port that is none of them; In gives nullopt for such a port and for every
  // port of the EGA, whose registers cannot be read.
  bool Out(std::uint16_t port, std::uint8_t value);
  std::optional<std::uint8_t> In(std::uint16_t port);
  // The adapter's input status port was read: the attribute flip-flop goes back to index.
  void InputStatusRead() { attribute_.ResetFlipFlop(); }

  // The CPU window: in a graphics mode (graphics controller miscellaneous bit 0), the linear
  // addresses that the memory map selects reach the planes; in alphanumeric mode none do.
  bool Decodes(std::uint32_t linear) const;
  // Where a linear address falls in the window that the memory map selects, in either mode:
  // in alphanumeric mode the adapter's text buffer answers there. nullopt outside the window.
  std::optional<std::uint32_t> WindowOffset(std::uint32_t linear) const;
  // Reads and writes of an address that is not decoded are lost (a read gives FFh).
  std::uint8_t Read(std::uint32_t linear);
  void Write(std::uint32_t linear, std::uint8_t value);

  // Interrupt 10h, AH=00h: the mode's registers, and the planes cleared in a graphics mode
  // unless `keep_memory` (AL bit 7). Text modes reset the registers and leave the planes, the
  // text being in the adapter's buffer. False for a mode that has no registers here.
  bool SetMode(std::uint8_t mode, bool keep_memory);
  // Interrupt 10h, AX=1000h, 1001h and 1002h.
  void SetPaletteRegister(std::uint8_t index, std::uint8_t value) {
    attribute_.BiosSetRegister(index, value);
  }
  void SetBorder(std::uint8_t value) { attribute_.BiosSetBorder(value); }
  void SetAllPaletteRegisters(std::span<const std::uint8_t, 17> table) {
    attribute_.BiosSetAll(table);
  }

  // Pixel (x, y), 0 <= x < 640, 0 <= y < 350: its 4-bit value in the planes, the palette
  // register that selects, that register's 6-bit colour, and what the display shows (black
  // while the palette is handed to the CPU).
  std::uint8_t PlaneValue(int x, int y) const;
  std::uint8_t PaletteIndex(int x, int y) const;
  std::uint8_t PaletteColour(int x, int y) const;
  Rgb PixelRgb(int x, int y) const;
  // The whole frame: rows top to bottom, three bytes a pixel (red, green, blue).
  std::vector<std::uint8_t> FrameRgb() const;
  // The whole frame's palette indexes, a byte a pixel, and the colour each index shows.
  std::vector<std::uint8_t> FramePaletteIndexes() const;
  std::array<Rgb, 16> ShownColours() const;

  Display display() const { return display_; }
  EgaPlanes& planes() { return planes_; }
  const EgaPlanes& planes() const { return planes_; }
  const EgaSequencer& sequencer() const { return sequencer_; }
  const EgaGraphicsController& graphics_controller() const { return graphics_; }
  const EgaAttributeController& attribute_controller() const { return attribute_; }

 private:
  // The plane offset of a decoded linear address.
  std::uint16_t PlaneOffset(std::uint32_t linear) const;

  VideoChip chip_;
  Display display_;
  EgaPlanes planes_;
  EgaSequencer sequencer_;
  EgaGraphicsController graphics_;
  EgaAttributeController attribute_;
};

// Three bytes a pixel from palette indexes.
std::vector<std::uint8_t> IndexesToRgb(std::span<const std::uint8_t> indexes,
                                       const std::array<Rgb, 16>& colours);

}  // namespace pc::display
