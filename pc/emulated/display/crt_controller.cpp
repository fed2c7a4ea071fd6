/*
 * Keeps a set of registers behind an index port and a data port, with the chip kind deciding which
 * ports answer, how many registers exist and which of them read back. A write to the index port
 * selects the register that later data accesses reach. The cursor setters store directly and leave
 * the selected index alone, so they do not disturb a program between its index write and its data
 * write.
 */
#include "pc/emulated/display/crt_controller.h"

namespace pc::display {

bool CrtController::Decodes(std::uint16_t port) const {
  if (chip_ == Chip::k6845) return port >= base_ - 4 && port <= base_ + 3;
  return port == base_ || port == base_ + 1;
}

bool CrtController::Readable(std::uint8_t index) const {
  switch (chip_) {
    case Chip::k6845:
      return index >= 0x0E && index <= 0x11;
    case Chip::kEga:
      return index >= 0x0C && index <= 0x11;
    case Chip::kVga:
      return index < Count();
  }
  return false;
}

bool CrtController::Out(std::uint16_t port, std::uint8_t value) {
  if (!Decodes(port)) return false;
  // The parity test covers the aliases too, and relies on the base being even, as 3B4h and 3D4h
  // are.
  if ((port & 1) == 0) {
    index_ = value & 0x1F;
  } else {
    SetRegister(index_, value);
  }
  return true;
}

std::optional<std::uint8_t> CrtController::In(std::uint16_t port) const {
  if (!Decodes(port)) return std::nullopt;
  if ((port & 1) == 0) {
    if (chip_ != Chip::kVga) return std::nullopt;
    return index_;
  }
  // This also keeps the array access below in bounds: the index can be as high as 1Fh, while the
  // last register is 18h.
  if (!Readable(index_)) return std::nullopt;
  // The light pen registers (10h-11h) read as a pen that never triggered; on the EGA and the
  // VGA writes to those indexes are the vertical retrace registers.
  if (chip_ != Chip::kVga && index_ >= 0x10) return std::uint8_t{0};
  return registers_[index_];
}

void CrtController::SetCursorShape(std::uint16_t shape) {
  SetRegister(port::kCrtcCursorStart, static_cast<std::uint8_t>(shape >> 8));
  SetRegister(port::kCrtcCursorEnd, static_cast<std::uint8_t>(shape));
}

void CrtController::SetCursorAddress(std::uint16_t address) {
  SetRegister(port::kCrtcCursorHigh, static_cast<std::uint8_t>(address >> 8));
  SetRegister(port::kCrtcCursorLow, static_cast<std::uint8_t>(address));
}

}  // namespace pc::display
