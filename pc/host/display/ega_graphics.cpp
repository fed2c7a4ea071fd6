#include "pc/host/display/ega_graphics.h"

#include "pc/host/display/ega_mode_registers.h"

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
    case kAttributePort:
      attribute_.Write(value);
      return true;
    case kSequencerIndexPort:
      sequencer_.SelectIndex(value);
      return true;
    case kSequencerDataPort:
      sequencer_.WriteData(value);
      return true;
    case kGraphicsIndexPort:
      graphics_.SelectIndex(value);
      return true;
    case kGraphicsDataPort:
      graphics_.WriteData(value);
      return true;
    default:
      return false;
  }
}

std::optional<std::uint8_t> EgaGraphics::In(std::uint16_t port) {
  if (chip_ == VideoChip::kEga) return std::nullopt;
  switch (port) {
    case kAttributePort:
      return attribute_.ReadIndex();
    case kAttributeReadPort:
      return attribute_.ReadData();
    case kSequencerIndexPort:
      return sequencer_.Index();
    case kSequencerDataPort:
      return sequencer_.ReadData();
    case kGraphicsIndexPort:
      return graphics_.Index();
    case kGraphicsDataPort:
      return graphics_.ReadData();
    default:
      return std::nullopt;
  }
}

bool EgaGraphics::Decodes(std::uint32_t linear) const {
  return graphics_.GraphicsMode() && WindowOffset(linear);
}

std::optional<std::uint32_t> EgaGraphics::WindowOffset(std::uint32_t linear) const {
  const Window& window = kWindows[graphics_.MemoryMap()];
  if (linear < window.base || linear - window.base >= window.size) return std::nullopt;
  return linear - window.base;
}

std::uint16_t EgaGraphics::PlaneOffset(std::uint32_t linear) const {
  // Planes of 64 KiB: the 128 KiB map wraps onto them.
  return static_cast<std::uint16_t>(linear - kWindows[graphics_.MemoryMap()].base);
}

std::uint8_t EgaGraphics::Read(std::uint32_t linear) {
  if (!Decodes(linear)) return 0xFF;
  return graphics_.CpuRead(planes_, PlaneOffset(linear));
}

void EgaGraphics::Write(std::uint32_t linear, std::uint8_t value) {
  if (!Decodes(linear)) return;
  graphics_.CpuWrite(planes_, PlaneOffset(linear), value, sequencer_.MapMask());
}

bool EgaGraphics::SetMode(std::uint8_t mode, bool keep_memory) {
  std::optional<EgaModeRegisters> registers = BiosModeRegisters(chip_, mode);
  if (!registers) return false;
  for (std::uint8_t n = 0; n < registers->sequencer.size(); ++n) {
    sequencer_.SetRegister(static_cast<std::uint8_t>(n + 1), registers->sequencer[n]);
  }
  attribute_.BiosLoad(registers->attribute);
  for (std::uint8_t n = 0; n < registers->graphics.size(); ++n) {
    graphics_.SetRegister(n, registers->graphics[n]);
  }
  if (graphics_.GraphicsMode() && !keep_memory) planes_.Clear();
  return true;
}

std::uint8_t EgaGraphics::PlaneValue(int x, int y) const {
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

std::vector<std::uint8_t> EgaGraphics::FrameRgb() const {
  std::vector<std::uint8_t> frame;
  frame.reserve(static_cast<std::size_t>(kWidth) * kHeight * 3);
  // Each of the 64 colours once, not per pixel.
  std::array<Rgb, 64> shown{};
  for (std::uint8_t colour = 0; colour < shown.size(); ++colour) {
    shown[colour] = attribute_.DisplayEnabled() ? DisplayRgb(display_, colour) : Rgb{};
  }
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Rgb rgb = shown[PaletteColour(x, y)];
      frame.push_back(rgb.red);
      frame.push_back(rgb.green);
      frame.push_back(rgb.blue);
    }
  }
  return frame;
}

}  // namespace pc::display
