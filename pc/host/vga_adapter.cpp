#include "pc/host/vga_adapter.h"

#include "pc/bios_data_area.h"

namespace pc {
namespace {

constexpr std::uint16_t kCrtBase = 0x3D4;
constexpr std::uint16_t kInputStatus = 0x3DA;
constexpr std::uint16_t kNormalCursor = 0x0607;
constexpr std::uint8_t kBlankAttribute = 0x07;

void ClearText(AddressSpace& memory) {
  for (std::uint16_t cell = 0; cell < 80 * 25; ++cell) {
    memory.SetWord(FarPtr{0xB800, static_cast<std::uint16_t>(cell * 2)},
                   static_cast<std::uint16_t>(kBlankAttribute << 8 | ' '));
  }
}

}  // namespace

void VgaAdapter::Reset(AddressSpace& memory) {
  std::uint16_t equipment = memory.Word(bda::At(bda::kEquipment));
  equipment =
      static_cast<std::uint16_t>((equipment & ~bda::kEquipmentVideoMask) | bda::kEquipmentColour80);
  memory.SetWord(bda::At(bda::kEquipment), equipment);
  memory.SetWord(bda::At(bda::kCrtBasePort), kCrtBase);
  SetMode(3, false, memory);
}

void VgaAdapter::SetMode(std::uint8_t mode, bool keep_memory, AddressSpace& memory) {
  mode_ = mode;
  memory.SetByte(bda::At(bda::kVideoMode), mode);
  memory.SetWord(bda::At(bda::kColumns), 80);
  memory.SetWord(bda::At(bda::kPageSize), 0x1000);
  memory.SetByte(bda::At(bda::kRows), 24);
  memory.SetByte(bda::At(bda::kActivePage), 0);
  memory.SetWord(bda::At(bda::kCursorShape), kNormalCursor);
  for (std::uint16_t page = 0; page < 8; ++page) {
    memory.SetWord(bda::At(static_cast<std::uint16_t>(bda::kCursorPositions + page * 2)), 0);
  }
  if (!keep_memory) ClearText(memory);
}

bool VgaAdapter::Decodes(std::uint32_t linear) const {
  if (IsTextMode()) return linear >= 0xB8000 && linear < 0xC0000;
  return linear >= 0xA0000 && linear < 0xB0000;
}

std::optional<std::uint8_t> VgaAdapter::In(std::uint16_t port) {
  if (port == kInputStatus) {
    ++status_reads_;
    // Bit 0: horizontal retrace or display disabled; bit 3: vertical retrace.
    std::uint8_t horizontal = status_reads_ & 1;
    std::uint8_t vertical = (status_reads_ >> 6) & 1;
    return static_cast<std::uint8_t>(horizontal | vertical << 3);
  }
  if (port == kCrtBase) return crtc_index_;
  if (port == kCrtBase + 1) {
    return crtc_index_ < crtc_.size() ? crtc_[crtc_index_] : std::uint8_t{0};
  }
  if (port >= 0x3C0 && port <= 0x3CF) return 0;
  return std::nullopt;
}

bool VgaAdapter::Out(std::uint16_t port, std::uint8_t value) {
  if (port == kCrtBase) {
    crtc_index_ = value;
    return true;
  }
  if (port == kCrtBase + 1) {
    if (crtc_index_ < crtc_.size()) crtc_[crtc_index_] = value;
    return true;
  }
  return (port >= 0x3C0 && port <= 0x3CF) || port == kInputStatus;
}

bool VgaAdapter::VideoService(Registers& regs, AddressSpace& memory) {
  switch (regs.ah()) {
    case 0x00: {  // set mode; bit 7 keeps the video memory
      std::uint8_t mode = regs.al() & 0x7F;
      if (mode == 2 || mode == 3) SetMode(mode, (regs.al() & 0x80) != 0, memory);
      return true;
    }
    case 0x01:  // cursor shape: start line in CH, end line in CL
      memory.SetWord(bda::At(bda::kCursorShape), regs.cx);
      return true;
    case 0x02: {  // cursor position of page BH: row DH, column DL
      std::uint8_t page = regs.bh() & 7;
      memory.SetWord(bda::At(static_cast<std::uint16_t>(bda::kCursorPositions + page * 2)),
                     regs.dx);
      return true;
    }
    case 0x03: {
      std::uint8_t page = regs.bh() & 7;
      regs.dx = memory.Word(bda::At(static_cast<std::uint16_t>(bda::kCursorPositions + page * 2)));
      regs.cx = memory.Word(bda::At(bda::kCursorShape));
      return true;
    }
    case 0x0F:
      regs.set_al(memory.Byte(bda::At(bda::kVideoMode)));
      regs.set_ah(static_cast<std::uint8_t>(memory.Word(bda::At(bda::kColumns))));
      regs.set_bh(memory.Byte(bda::At(bda::kActivePage)));
      return true;
    case 0x12:
      if (regs.bl() != 0x10) return false;
      regs.set_bh(0);    // colour display
      regs.set_bl(3);    // 256 KiB
      regs.cx = 0x0009;  // no feature bits; switches of a colour display
      return true;
    case 0x1A:
      if (regs.al() != 0x00) return false;
      regs.set_al(0x1A);
      regs.set_bl(8);  // VGA with a colour display
      regs.set_bh(0);  // no second display
      return true;
    default:
      return false;
  }
}

}  // namespace pc
