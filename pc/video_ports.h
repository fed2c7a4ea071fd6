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

// Sequencer and graphics controller registers.
inline constexpr std::uint8_t kSequencerMapMask = 0x02;
inline constexpr std::uint8_t kGraphicsSetReset = 0x00;
inline constexpr std::uint8_t kGraphicsEnableSetReset = 0x01;
inline constexpr std::uint8_t kGraphicsDataRotate = 0x03;
inline constexpr std::uint8_t kGraphicsReadMapSelect = 0x04;
inline constexpr std::uint8_t kGraphicsMode = 0x05;
inline constexpr std::uint8_t kGraphicsBitMask = 0x08;

}  // namespace pc::port
