/*
 * Joins the planes, the sequencer, the graphics controller and the attribute controller into one
 * device. A CPU access is checked against the window, turned into a plane offset and handed to the
 * graphics controller, with the sequencer's map mask limiting writes. For display, one bit from
 * each plane forms a four-bit value, which the attribute controller turns into a six-bit colour
 * and DisplayRgb into RGB. The pixel methods do this for one point, while the frame methods work
 * on eight pixels at a time and should give the same result.
 */
#include "pc/emulated/display/ega_graphics.h"

#include <cstring>

#include "pc/emulated/display/ega_mode_registers.h"
#include "pc/video_ports.h"

namespace pc::display {
namespace {

struct Window {
  std::uint32_t base;
  std::uint32_t size;
};

// The CPU addresses of each memory map select.
constexpr Window kWindows[] = {
    {0xA0000, 0x20000}, {0xA0000, 0x10000}, {0xB0000, 0x8000}, {0xB8000, 0x8000}};

}  // namespace

EgaGraphics::EgaGraphics(VideoChip chip, Display display)
    : chip_(chip), display_(display), graphics_(chip), attribute_(chip) {
  SetMode(display == Display::kColour ? 0x03 : 0x07, false);
}

bool EgaGraphics::Out(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case port::kAttributeController:
      attribute_.Write(value);
      return true;
    case port::kSequencerIndex:
      sequencer_.SelectIndex(value);
      return true;
    case port::kSequencerData:
      sequencer_.WriteData(value);
      return true;
    case port::kGraphicsIndex:
      graphics_.SelectIndex(value);
      return true;
    case port::kGraphicsData:
      graphics_.WriteData(value);
      return true;
    default:
      return false;
  }
}

std::optional<std::uint8_t> EgaGraphics::In(std::uint16_t port) {
  if (chip_ == VideoChip::kEga) return std::nullopt;
  switch (port) {
    case port::kAttributeController:
      return attribute_.ReadIndex();
    case port::kAttributeControllerRead:
      return attribute_.ReadData();
    case port::kSequencerIndex:
      return sequencer_.Index();
    case port::kSequencerData:
      return sequencer_.ReadData();
    case port::kGraphicsIndex:
      return graphics_.Index();
    case port::kGraphicsData:
      return graphics_.ReadData();
    default:
      return std::nullopt;
  }
}

bool EgaGraphics::Decodes(std::uint32_t linear) const {
  // The optional is tested for presence, not for its value, so offset 0 counts as decoded.
  return graphics_.GraphicsMode() && WindowOffset(linear);
}

std::optional<std::uint32_t> EgaGraphics::WindowOffset(std::uint32_t linear) const {
  const Window& window = kWindows[graphics_.MemoryMap()];
  // The lower bound is tested first because the unsigned subtraction would wrap below the base.
  // With the B8000h map, BFFFFh gives 7FFFh and is accepted, while C0000h gives 8000h and is
  // refused.
  if (linear < window.base || linear - window.base >= window.size) return std::nullopt;
  return linear - window.base;
}

// Expects an address that Decodes has accepted, as Read and Write make sure. In the 128 KiB map
// B0010h lies 10010h above the base, and the cast leaves 0010h.
std::uint16_t EgaGraphics::PlaneOffset(std::uint32_t linear) const {
  // Planes of 64 KiB: the 128 KiB map wraps onto them.
  return static_cast<std::uint16_t>(linear - kWindows[graphics_.MemoryMap()].base);
}

std::uint8_t EgaGraphics::Read(std::uint32_t linear) {
  if (!Decodes(linear)) return 0xFF;
  // Reading changes state: it loads the latches, which later writes may combine with or copy. An
  // address refused above leaves them alone.
  return graphics_.CpuRead(planes_, PlaneOffset(linear));
}

void EgaGraphics::Write(std::uint32_t linear, std::uint8_t value) {
  if (!Decodes(linear)) return;
  graphics_.CpuWrite(planes_, PlaneOffset(linear), value, sequencer_.MapMask());
}

bool EgaGraphics::SetMode(std::uint8_t mode, bool keep_memory) {
  std::optional<EgaModeRegisters> registers = BiosModeRegisters(chip_, mode);
  // Checked before any register is touched, so an unknown mode leaves the current one running.
  if (!registers) return false;
  for (std::size_t n = 0; n < registers->sequencer.size(); ++n) {
    // The sequencer table begins at register 1, so entry 0 goes there.
    sequencer_.SetRegister(static_cast<std::uint8_t>(n + 1), registers->sequencer[n]);
  }
  attribute_.BiosLoad(registers->attribute);
  for (std::size_t n = 0; n < registers->graphics.size(); ++n) {
    graphics_.SetRegister(static_cast<std::uint8_t>(n), registers->graphics[n]);
  }
  // Must follow the graphics registers, since GraphicsMode has to answer for the new mode and not
  // the previous one.
  if (graphics_.GraphicsMode() && !keep_memory) planes_.Clear();
  return true;
}

std::uint8_t EgaGraphics::PlaneValue(int x, int y) const {
  // Bit 7 is the leftmost pixel of a byte. Pixel (10, 2) is at offset 2 * 80 + 1 = 161, bit 5. The
  // largest offset, 27999, fits in 16 bits.
  auto offset = static_cast<std::uint16_t>(y * kBytesPerRow + x / 8);
  return planes_.PixelValue(offset, 7 - x % 8);
}

std::uint8_t EgaGraphics::PaletteIndex(int x, int y) const {
  return attribute_.PaletteIndex(PlaneValue(x, y));
}

std::uint8_t EgaGraphics::PaletteColour(int x, int y) const {
  return attribute_.Colour(PlaneValue(x, y));
}

Rgb EgaGraphics::PixelRgb(int x, int y) const {
  if (!attribute_.DisplayEnabled()) return Rgb{};
  return DisplayRgb(display_, PaletteColour(x, y));
}

std::vector<std::uint8_t> EgaGraphics::FramePaletteIndexes() const {
  // Each bit of a plane byte spread to its own byte of eight, leftmost pixel first, so that the
  // four planes make eight pixels with three shifts and ORs.
  static const std::array<std::uint64_t, 256> kSpread = [] {
    std::array<std::uint64_t, 256> spread{};
    for (unsigned byte = 0; byte < spread.size(); ++byte) {
      std::array<std::uint8_t, 8> pixels{};
      for (int x = 0; x < 8; ++x) pixels[x] = (byte >> (7 - x)) & 1;
      // Copying the bytes keeps the pixels in memory order whatever the byte order of the host,
      // and the copy out of the loop below relies on the same.
      std::memcpy(&spread[byte], pixels.data(), pixels.size());
    }
    return spread;
  }();
  // Repeats the plane enable in all eight bytes, so one AND masks eight pixels: 05h becomes
  // 0505050505050505h.
  const std::uint64_t enabled =
      (attribute_.Register(port::kAttributeColourPlaneEnable) & 0x0F) * 0x0101010101010101u;

  std::vector<std::uint8_t> indexes(static_cast<std::size_t>(kWidth) * kHeight);
  for (std::size_t offset = 0; offset < std::size_t{kBytesPerRow} * kHeight; ++offset) {
    // Each spread byte is 0 or 1, so a shift of up to 3 never carries into the neighbouring pixel.
    // A pixel set in planes 0 and 2 alone becomes 1 | 4 = 5.
    const std::uint64_t eight =
        (kSpread[planes_.plane[0][offset]] | kSpread[planes_.plane[1][offset]] << 1 |
         kSpread[planes_.plane[2][offset]] << 2 | kSpread[planes_.plane[3][offset]] << 3) &
        enabled;
    std::memcpy(&indexes[offset * 8], &eight, sizeof eight);
  }
  return indexes;
}

std::array<Rgb, 16> EgaGraphics::ShownColours() const {
  std::array<Rgb, 16> colours{};
  if (!attribute_.DisplayEnabled()) return colours;
  for (std::size_t n = 0; n < colours.size(); ++n) {
    // The plane enable is not applied here because FramePaletteIndexes has already masked the
    // indexes; these are the plain colours of the 16 registers.
    colours[n] = DisplayRgb(display_, attribute_.PaletteRegister(static_cast<std::uint8_t>(n)));
  }
  return colours;
}

std::vector<std::uint8_t> EgaGraphics::FrameRgb() const {
  return IndexesToRgb(FramePaletteIndexes(), ShownColours());
}

std::vector<std::uint8_t> IndexesToRgb(std::span<const std::uint8_t> indexes,
                                       const std::array<Rgb, 16>& colours) {
  std::vector<std::uint8_t> rgb(indexes.size() * 3);
  std::uint8_t* out = rgb.data();
  for (std::uint8_t index : indexes) {
    // The mask keeps the lookup inside the 16 colours whatever bytes the caller passes.
    const Rgb& colour = colours[index & 0x0F];
    *out++ = colour.red;
    *out++ = colour.green;
    *out++ = colour.blue;
  }
  return rgb;
}

}  // namespace pc::display
