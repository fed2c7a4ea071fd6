// The CRT controller as the CPU reaches it: an index port and a data port at its base (3B4h or
// 3D4h). The 6845 of the MDA, the CGA and the Hercules card also answers at the aliases from
// base - 4 to base + 3 (even ports the index, odd the data); its index register cannot be
// read, and of its registers only the cursor address and the light pen (0Eh-11h). The EGA's
// adds the start address (0Ch-0Dh); the VGA's reads back everything. The registers are kept as
// written: the models time their rasters by their modes, not by these values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "pc/video_ports.h"
namespace pc::display {

class CrtController {
 public:
  enum class Chip { k6845, kEga, kVga };

  CrtController(Chip chip, std::uint16_t base) : chip_(chip), base_(base) {}

  // The EGA and the VGA move it with bit 0 of the miscellaneous output.
  void set_base(std::uint16_t base) { base_ = base; }
  std::uint16_t base() const { return base_; }

  bool Decodes(std::uint16_t port) const;
  // False for a port that is not the controller's.
  bool Out(std::uint16_t port, std::uint8_t value);
  // nullopt for a port that is not the controller's and for what cannot be read.
  std::optional<std::uint8_t> In(std::uint16_t port) const;

  std::uint8_t Register(std::uint8_t index) const {
    return index < registers_.size() ? registers_[index] : 0;
  }
  void SetRegister(std::uint8_t index, std::uint8_t value) {
    if (index < Count()) registers_[index] = value;
  }
  // As the BIOS programs the cursor: its shape (start line high, end line low) and its address
  // in character cells from the start of video memory.
  void SetCursorShape(std::uint16_t shape);
  void SetCursorAddress(std::uint16_t address);
  void Reset() { *this = CrtController(chip_, base_); }

 private:
  std::uint8_t Count() const { return chip_ == Chip::k6845 ? 0x12 : 0x19; }
  bool Readable(std::uint8_t index) const;

  Chip chip_;
  std::uint16_t base_;
  std::uint8_t index_ = 0;
  std::array<std::uint8_t, 0x19> registers_{};
};

}  // namespace pc::display
