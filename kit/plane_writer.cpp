#include "kit/plane_writer.h"

#include <algorithm>

#include "pc/bios_video.h"
#include "pc/video_ports.h"

namespace talv {
namespace {

namespace video = pc::bios_video;
constexpr std::uint16_t kRowBytes = kScreenWidth / 8;
constexpr std::uint8_t kAllPlanes = 0x0F;
constexpr std::uint8_t kMonochromePlanes = 0x05;  // planes 0 and 2: video and intensity
constexpr std::uint8_t kPaletteRegisters = 16;

std::uint8_t Level(std::uint8_t value) {
  return static_cast<std::uint8_t>((value + 42) / 85);  // 0, 55h, AAh, FFh
}

void Graphics(pc::Pc& pc, std::uint8_t index, std::uint8_t value) {
  pc.OutPort(pc::port::kGraphicsIndex, index);
  pc.OutPort(pc::port::kGraphicsData, value);
}

void SetPaletteRegister(pc::Pc& pc, std::uint8_t index, std::uint8_t colour) {
  pc::Registers regs;
  regs.set_ah(video::kPalette);
  regs.set_al(video::kSetOnePaletteRegister);
  regs.set_bl(index);
  regs.set_bh(colour);
  pc.VideoService(regs);
}

}  // namespace

std::uint8_t EgaColourOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const std::uint8_t r = Level(red), g = Level(green), b = Level(blue);
  const auto primary = static_cast<std::uint8_t>((r >> 1) << 2 | (g >> 1) << 1 | (b >> 1));
  const auto secondary = static_cast<std::uint8_t>((r & 1) << 2 | (g & 1) << 1 | (b & 1));
  return static_cast<std::uint8_t>(secondary << 3 | primary);
}

void PlaneWriter::SetMapMask(std::uint8_t mask) {
  if (mask == map_mask_) return;
  map_mask_ = mask;
  pc_.OutPort(pc::port::kSequencerIndex, pc::port::kSequencerMapMask);
  pc_.OutPort(pc::port::kSequencerData, mask);
}

void PlaneWriter::BeginPicture(const PictureFormat& format) {
  planes_ = format.planes;
  // Write mode 0, each bit of the byte written as it is: whatever a program left set before.
  Graphics(pc_, pc::port::kGraphicsMode, 0);
  Graphics(pc_, pc::port::kGraphicsEnableSetReset, 0);
  Graphics(pc_, pc::port::kGraphicsDataRotate, 0);
  Graphics(pc_, pc::port::kGraphicsBitMask, 0xFF);
  if (monochrome_mode_) return;  // mode 0Fh shows its two planes in the display's own levels
  const auto colour = [&](int index) {
    return EgaColourOf(format.palette[index * 3], format.palette[index * 3 + 1],
                       format.palette[index * 3 + 2]);
  };
  if (planes_ == 4) {
    for (std::uint8_t i = 0; i < kPaletteRegisters; ++i) SetPaletteRegister(pc_, i, colour(i));
  } else {
    // A two-colour picture in sixteen colours: its one plane goes into all four.
    SetPaletteRegister(pc_, 0, colour(0));
    SetPaletteRegister(pc_, kPaletteRegisters - 1, colour(1));
  }
}

void PlaneWriter::PlaneRow(std::uint16_t row, std::uint8_t plane,
                           std::span<const std::uint8_t> bits) {
  const std::uint32_t screen_row = static_cast<std::uint32_t>(row_) + row;
  if (screen_row >= kScreenHeight) return;  // what does not fit is clipped
  if (planes_ == 4) {
    SetMapMask(static_cast<std::uint8_t>(1 << plane));
  } else {
    SetMapMask(monochrome_mode_ ? kMonochromePlanes : kAllPlanes);
  }
  const std::uint16_t first = column_ / 8;
  const std::size_t count =
      std::min<std::size_t>(bits.size(), kRowBytes - std::min(first, kRowBytes));
  const auto offset = static_cast<std::uint16_t>(screen_row * kRowBytes + first);
  pc_.PokeBytes(pc::FarPtr{video::kGraphicsSegment, offset}, bits.data(),
                static_cast<std::uint16_t>(count));
}

void PlaneWriter::Finish() {
  SetMapMask(kAllPlanes);
}

}  // namespace talv
