// A VGA with a colour display: text mode 3 at B800h, CRT controller at 3D4h, input status at
// 3DAh. Ports of the monochrome range (3B4h, 3BAh, 3BFh) are not decoded.
#pragma once

#include <array>
#include <cstdint>

#include "pc/host/display_adapter.h"

namespace pc {

class VgaAdapter : public DisplayAdapter {
 public:
  void Reset(AddressSpace& memory) override;
  bool Decodes(std::uint32_t linear) const override;
  std::optional<std::uint8_t> In(std::uint16_t port) override;
  bool Out(std::uint16_t port, std::uint8_t value) override;
  bool VideoService(Registers& regs, AddressSpace& memory) override;
  std::uint16_t TextSegment() const override { return 0xB800; }

 private:
  bool IsTextMode() const { return mode_ <= 3 || mode_ == 7; }
  void SetMode(std::uint8_t mode, bool keep_memory, AddressSpace& memory);

  std::uint8_t mode_ = 3;
  std::uint8_t crtc_index_ = 0;
  std::array<std::uint8_t, 0x19> crtc_{};
  // Input status reads see the retrace bits change, as a program that waits for them needs.
  std::uint32_t status_reads_ = 0;
};

}  // namespace pc
