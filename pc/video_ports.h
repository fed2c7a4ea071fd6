// I/O ports of the display adapters that the programs probe or program. This header is part of
// the freestanding set.
#pragma once

#include <cstdint>

namespace pc::port {

inline constexpr std::uint16_t kMonochromeCrtc = 0x3B4;    // MDA, Hercules, EGA/VGA mono
inline constexpr std::uint16_t kMonochromeStatus = 0x3BA;  // bit 7: Hercules vertical sync
inline constexpr std::uint16_t kHerculesConfig = 0x3BF;    // bit 0: allow graphics
inline constexpr std::uint16_t kColourCrtc = 0x3D4;        // CGA, EGA/VGA colour
inline constexpr std::uint16_t kColourStatus = 0x3DA;
inline constexpr std::uint16_t kMonochromeModeControl = 0x3B8;    // MDA, Hercules
inline constexpr std::uint16_t kColourModeControl = 0x3D8;        // CGA
inline constexpr std::uint16_t kColourSelect = 0x3D9;             // CGA
inline constexpr std::uint16_t kMiscOutputWrite = 0x3C2;          // EGA, VGA
inline constexpr std::uint16_t kMiscOutputRead = 0x3CC;           // VGA
inline constexpr std::uint16_t kFeatureControlRead = 0x3CA;       // VGA; written at the status port
inline constexpr std::uint16_t kAttributeController = 0x3C0;      // index and data, by turns
inline constexpr std::uint16_t kAttributeControllerRead = 0x3C1;  // VGA: the data read back
inline constexpr std::uint16_t kSequencerIndex = 0x3C4;
inline constexpr std::uint16_t kSequencerData = 0x3C5;
inline constexpr std::uint16_t kGraphicsIndex = 0x3CE;
inline constexpr std::uint16_t kGraphicsData = 0x3CF;

// Input status bits (the status port at the CRT base + 6).
inline constexpr std::uint8_t kStatusDisplayDisabled = 0x01;  // horizontal or vertical retrace
inline constexpr std::uint8_t kStatusVerticalRetrace = 0x08;
inline constexpr std::uint8_t kStatusHerculesSync = 0x80;  // 0 during the vertical sync

// Hercules configuration bits (port 3BFh).
inline constexpr std::uint8_t kHerculesAllowGraphics = 0x01;
inline constexpr std::uint8_t kHerculesUpperHalf = 0x02;  // B8000h-BFFFFh answers

// CRT controller registers.
inline constexpr std::uint8_t kCrtcCursorStart = 0x0A;
inline constexpr std::uint8_t kCrtcCursorEnd = 0x0B;
inline constexpr std::uint8_t kCrtcCursorHigh = 0x0E;
inline constexpr std::uint8_t kCrtcCursorLow = 0x0F;

// Sequencer registers.
inline constexpr std::uint8_t kSequencerReset = 0x00;
inline constexpr std::uint8_t kSequencerClockingMode = 0x01;
inline constexpr std::uint8_t kSequencerMapMask = 0x02;
inline constexpr std::uint8_t kSequencerCharacterMapSelect = 0x03;
inline constexpr std::uint8_t kSequencerMemoryMode = 0x04;

// Graphics controller registers.
inline constexpr std::uint8_t kGraphicsSetReset = 0x00;
inline constexpr std::uint8_t kGraphicsEnableSetReset = 0x01;
inline constexpr std::uint8_t kGraphicsColourCompare = 0x02;
inline constexpr std::uint8_t kGraphicsDataRotate = 0x03;  // bits 0-2 rotate count, 3-4 function
inline constexpr std::uint8_t kGraphicsReadMapSelect = 0x04;
inline constexpr std::uint8_t kGraphicsMode = 0x05;  // bits 0-1 write mode, bit 3 read mode
inline constexpr std::uint8_t kGraphicsMiscellaneous = 0x06;  // bit 0 graphics, 2-3 memory map
inline constexpr std::uint8_t kGraphicsColourDontCare = 0x07;
inline constexpr std::uint8_t kGraphicsBitMask = 0x08;

// Attribute controller registers: 00h-0Fh the palette, then these. Bit 5 of the index given
// hands the palette back to the display.
inline constexpr std::uint8_t kAttributePaletteCount = 0x10;
inline constexpr std::uint8_t kAttributeModeControl = 0x10;
inline constexpr std::uint8_t kAttributeOverscan = 0x11;
inline constexpr std::uint8_t kAttributeColourPlaneEnable = 0x12;
inline constexpr std::uint8_t kAttributeHorizontalPanning = 0x13;
inline constexpr std::uint8_t kAttributeColourSelect = 0x14;  // VGA only
inline constexpr std::uint8_t kAttributePaletteAddressSource = 0x20;

}  // namespace pc::port
