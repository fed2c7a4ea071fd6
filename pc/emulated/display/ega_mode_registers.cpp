#include "pc/emulated/display/ega_mode_registers.h"

namespace pc::display {
namespace {

using Attribute = std::array<std::uint8_t, 20>;

// The palettes: the 16 colours of the colour text modes and of mode 10h (6 brown, 8-15 the
// bright set); the monochrome text attributes; and mode 0Fh, whose planes 0 and 2 give black
// (0), video (1), blinking video (4) and intensified video (5).
constexpr std::array<std::uint8_t, 16> kColourPalette = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
constexpr std::array<std::uint8_t, 16> kMonoTextPalette = {
    0x00, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x10, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18};
constexpr std::array<std::uint8_t, 16> kMonoGraphicsPalette = {
    0x00, 0x08, 0x00, 0x00, 0x18, 0x18, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00};

// Mode control, overscan, colour plane enable and panning after the palette.
constexpr Attribute MakeAttribute(const std::array<std::uint8_t, 16>& palette,
                                  std::uint8_t mode_control, std::uint8_t plane_enable,
                                  std::uint8_t panning) {
  Attribute registers{};
  for (int n = 0; n < 16; ++n) registers[n] = palette[n];
  registers[16] = mode_control;
  registers[17] = 0x00;
  registers[18] = plane_enable;
  registers[19] = panning;
  return registers;
}

// Graphics controller: odd/even text with the memory map at B800h (misc 0Eh) or B000h (0Ah);
// the planar graphics modes with A000h for 64 KiB (misc 05h), mode 0Fh comparing planes 0 and 2.
constexpr std::array<std::uint8_t, 9> kColourTextGraphics = {0, 0, 0, 0, 0, 0x10, 0x0E, 0x00, 0xFF};
constexpr std::array<std::uint8_t, 9> kMonoTextGraphics = {0, 0, 0, 0, 0, 0x10, 0x0A, 0x00, 0xFF};
constexpr std::array<std::uint8_t, 9> kMode0FGraphics = {0, 0, 0, 0, 0, 0x00, 0x05, 0x05, 0xFF};
constexpr std::array<std::uint8_t, 9> kMode10Graphics = {0, 0, 0, 0, 0, 0x00, 0x05, 0x0F, 0xFF};

// Sequencer: text writes planes 0 and 1 (characters and attributes) with odd/even addressing;
// the graphics modes write all four planes, sequentially. The EGA's memory mode has the
// alphanumeric bit (0) that the VGA no longer uses; 40-column modes halve the dot clock.
constexpr std::array<std::uint8_t, 4> kGraphicsSequencer = {0x01, 0x0F, 0x00, 0x06};

}  // namespace

std::optional<EgaModeRegisters> BiosModeRegisters(VideoChip chip, std::uint8_t mode) {
  const bool vga = chip == VideoChip::kVga;
  // The VGA's text uses 9-dot characters: line graphics on, panning 8.
  const std::uint8_t colour_text_control = vga ? 0x0C : 0x08;
  const std::uint8_t colour_text_panning = vga ? 0x08 : 0x00;
  const std::uint8_t text_memory_mode = vga ? 0x02 : 0x03;
  switch (mode) {
    case 0x00:
    case 0x01:
      return EgaModeRegisters{
          {static_cast<std::uint8_t>(vga ? 0x08 : 0x0B), 0x03, 0x00, text_memory_mode},
          MakeAttribute(kColourPalette, colour_text_control, 0x0F, colour_text_panning),
          kColourTextGraphics};
    case 0x02:
    case 0x03:
      return EgaModeRegisters{
          {static_cast<std::uint8_t>(vga ? 0x00 : 0x01), 0x03, 0x00, text_memory_mode},
          MakeAttribute(kColourPalette, colour_text_control, 0x0F, colour_text_panning),
          kColourTextGraphics};
    case 0x07:
      return EgaModeRegisters{{0x00, 0x03, 0x00, text_memory_mode},
                              MakeAttribute(kMonoTextPalette, 0x0E, 0x0F, 0x08),
                              kMonoTextGraphics};
    case 0x0F:
      return EgaModeRegisters{kGraphicsSequencer,
                              MakeAttribute(kMonoGraphicsPalette, 0x0B, 0x05, 0x00),
                              kMode0FGraphics};
    case 0x10:
      return EgaModeRegisters{kGraphicsSequencer, MakeAttribute(kColourPalette, 0x01, 0x0F, 0x00),
                              kMode10Graphics};
    default:
      return std::nullopt;
  }
}

}  // namespace pc::display
