// The CGA with its colour display, in its text modes 2 and 3: 16 KiB of video memory at
// B8000h, repeated at BC000h; the 6845 at 3D4h/3D5h (and its aliases from 3D0h), the mode
// control register at 3D8h, the colour select at 3D9h, and the status at 3DAh: bit 0 while the
// display is not enabled (horizontal or vertical retrace), bit 3 in the vertical sync, at the
// CGA's 15.7 kHz and 59.9 Hz. The picture is the text of page 0, blank while the mode control
// turns the video off; the colour select (the border, in text) is accepted and not shown.
#pragma once

#include <array>
#include <cstdint>

#include "pc/emulated/display/bios_adapter.h"

namespace pc::display {

class CgaAdapter : public BiosAdapter {
 public:
  CgaAdapter();

  std::uint8_t DisplayCode() const override;
  std::optional<std::uint8_t> Read(std::uint32_t linear) override;
  bool Write(std::uint32_t linear, std::uint8_t value) override;
  std::optional<PortRead> In(std::uint16_t port, std::uint64_t now_micros) override;
  bool Out(std::uint16_t port, std::uint8_t value) override;
  Picture Shown() const override;

 private:
  static constexpr std::size_t kMemorySize = 0x4000;

  void Reset() override;
  std::uint8_t InitialMode() const override;
  std::uint16_t EquipmentVideo() const override;
  std::optional<ModeFields> LoadMode(std::uint8_t mode, bool keep_memory) override;

  std::array<std::uint8_t, kMemorySize> memory_{};
  std::uint8_t mode_control_ = 0;
};

}  // namespace pc::display
