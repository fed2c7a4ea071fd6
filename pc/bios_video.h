// The functions of the BIOS video services (interrupt 10h) that the programs and their runtime
// call, what they answer, and the three queries that more than one program makes. This header is
// part of the freestanding set.
#pragma once

#include <cstdint>

#include "pc/bios_video_functions.h"
#include "pc/pc.h"
#include "pc/registers.h"

namespace pc::bios_video {

// AH: pc/bios_video_functions.h. AX:
inline constexpr std::uint16_t kDisplayCombination = 0x1A00;  // AL = 1Ah when supported

inline constexpr std::uint8_t kEgaInformationSelector = 0x10;  // BL for kEgaInformation
inline constexpr std::uint8_t kEgaMemory256K = 0x03;           // BL from it: 256 KiB
inline constexpr std::uint8_t kDisplayCombinationSupported = 0x1A;
// AL of kPalette.
inline constexpr std::uint8_t kSetOnePaletteRegister = 0x00;   // BL register, BH value
inline constexpr std::uint8_t kSetBorder = 0x01;               // BH colour
inline constexpr std::uint8_t kSetAllPaletteRegisters = 0x02;  // ES:DX: 16 registers, border

// Video modes.
inline constexpr std::uint8_t kBlackAndWhiteText = 0x02;  // 80 x 25, colour burst off
inline constexpr std::uint8_t kColourText = 0x03;
inline constexpr std::uint8_t kMonochromeText = 0x07;
inline constexpr std::uint8_t kEgaMonochromeGraphics = 0x0F;
inline constexpr std::uint8_t kEgaColourGraphics = 0x10;
inline constexpr std::uint8_t kKeepMemory = 0x80;

// Display codes of the display combination service.
inline constexpr std::uint8_t kNoDisplay = 0x00;
inline constexpr std::uint8_t kMda = 0x01;
inline constexpr std::uint8_t kCga = 0x02;
inline constexpr std::uint8_t kEgaColour = 0x04;
inline constexpr std::uint8_t kEgaMonochrome = 0x05;
inline constexpr std::uint8_t kVgaMonochrome = 0x07;
inline constexpr std::uint8_t kVgaColour = 0x08;
inline constexpr std::uint8_t kMcgaMonochrome = 0x0B;
inline constexpr std::uint8_t kMcgaColour = 0x0C;

// Text video memory.
inline constexpr std::uint16_t kMonochromeTextSegment = 0xB000;
inline constexpr std::uint16_t kColourTextSegment = 0xB800;
inline constexpr std::uint16_t kGraphicsSegment = 0xA000;
// Layout of the 80-column text screen in video memory: a character-attribute word a cell.
inline constexpr std::uint16_t kTextRowBytes = 160;
inline constexpr std::uint16_t kTextPageBytes = 0x1000;  // each display page of modes 3 and 7

// What the current mode service (AH=0Fh) answers.
struct CurrentMode {
  std::uint8_t mode = 0;  // bit 7 set when the last mode set kept the memory (EGA and later)
  std::uint8_t columns = 0;
  std::uint8_t page = 0;

  std::uint8_t number() const { return mode & static_cast<std::uint8_t>(~kKeepMemory); }
};

inline CurrentMode GetCurrentMode(Pc& pc) {
  Registers regs;
  regs.set_ah(kGetMode);
  pc.VideoService(regs);
  return CurrentMode{regs.al(), regs.ah(), regs.bh()};
}

// What the EGA information service (AH=12h, BL=10h) answers. A BIOS older than the EGA's leaves
// BL as it was given.
struct EgaInformation {
  bool present = false;     // an EGA or VGA BIOS answered
  bool monochrome = false;  // BH: its display is a monochrome one
  std::uint8_t memory = 0;  // BL: 0 for 64 KiB up to kEgaMemory256K
};

inline EgaInformation GetEgaInformation(Pc& pc) {
  Registers regs;
  regs.set_ah(kEgaInformation);
  regs.set_bl(kEgaInformationSelector);
  pc.VideoService(regs);
  return EgaInformation{regs.bl() != kEgaInformationSelector, regs.bh() != 0, regs.bl()};
}

// What the display combination service (AX=1A00h, VGA and later) answers.
struct DisplayCombination {
  bool supported = false;  // AL came back 1Ah
  std::uint8_t active = kNoDisplay;
  std::uint8_t alternate = kNoDisplay;

  bool ActiveIsVga() const {
    return supported && (active == kVgaColour || active == kVgaMonochrome);
  }
};

inline DisplayCombination GetDisplayCombination(Pc& pc) {
  Registers regs;
  regs.ax = kDisplayCombination;
  pc.VideoService(regs);
  return DisplayCombination{regs.al() == kDisplayCombinationSupported, regs.bl(), regs.bh()};
}

}  // namespace pc::bios_video
