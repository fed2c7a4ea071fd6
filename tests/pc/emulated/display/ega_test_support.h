// An EGA graphics model in mode 10h, programmed through its ports as a program would.
#pragma once

#include <array>
#include <cstdint>

#include "pc/emulated/display/ega_graphics.h"
#include "pc/video_ports.h"

namespace pc::display::testing {

inline constexpr std::uint32_t kWindow = 0xA0000;

class EgaFixture {
 public:
  explicit EgaFixture(VideoChip chip = VideoChip::kVga, Display display = Display::kColour,
                      std::uint8_t mode = 0x10)
      : ega_(chip, display) {
    ega_.SetMode(mode, false);
  }

  void Graphics(std::uint8_t index, std::uint8_t value) {
    ega_.Out(pc::port::kGraphicsIndex, index);
    ega_.Out(pc::port::kGraphicsData, value);
  }
  void Sequencer(std::uint8_t index, std::uint8_t value) {
    ega_.Out(pc::port::kSequencerIndex, index);
    ega_.Out(pc::port::kSequencerData, value);
  }
  // The byte of each plane at an offset, set or read past the graphics controller.
  void SetPlanes(std::uint16_t offset, std::array<std::uint8_t, 4> bytes) {
    for (int n = 0; n < 4; ++n) ega_.planes().plane[n][offset] = bytes[n];
  }
  std::array<std::uint8_t, 4> Planes(std::uint16_t offset) const {
    std::array<std::uint8_t, 4> bytes{};
    for (int n = 0; n < 4; ++n) bytes[n] = ega_.planes().plane[n][offset];
    return bytes;
  }

  EgaGraphics ega_;
};

}  // namespace pc::display::testing
