/*
 * Carries out the common interrupt 10h functions with their state in the BIOS data area, passing
 * cursor changes on to the CRT controller. PowerOn and function 00h meet in SetMode, which has the
 * model's LoadMode set up the hardware before any field is written. VideoService asks
 * ExtendedService first, so a model can add functions or replace a common one.
 */
#include "pc/emulated/display/bios_adapter.h"

#include "pc/bios_data_area.h"
#include "pc/bios_video.h"

namespace pc::display {
namespace {

namespace video = pc::bios_video;

constexpr std::uint16_t kColumns = 80;
constexpr std::uint16_t kPages = 8;

// The mask keeps the page within the eight cursor words of two bytes each: page 9 lands on page 1,
// at offset 2.
FarPtr CursorOf(std::uint8_t page) {
  return bda::At(static_cast<std::uint16_t>(bda::kCursorPositions + (page & (kPages - 1)) * 2));
}

}  // namespace

void BiosAdapter::PowerOn(AddressSpace& memory, bool primary) {
  // Both resets come before SetMode, which programs the cursor shape and address into crtc_.
  Reset();
  crtc_.Reset();
  if (primary) {
    std::uint16_t equipment = memory.Word(bda::At(bda::kEquipment));
    // Only the video bits are replaced; the rest of the equipment word describes other hardware
    // and must survive.
    equipment =
        static_cast<std::uint16_t>((equipment & ~bda::kEquipmentVideoMask) | EquipmentVideo());
    memory.SetWord(bda::At(bda::kEquipment), equipment);
  }
  SetMode(InitialMode(), false, primary ? &memory : nullptr);
}

void BiosAdapter::SetMode(std::uint8_t mode, bool keep_memory, AddressSpace* memory) {
  std::optional<ModeFields> fields = LoadMode(mode, keep_memory);
  // An unknown mode leaves mode_, the cursor and the data area as they were.
  if (!fields) return;
  mode_ = mode;
  crtc_.SetCursorShape(fields->cursor_shape);
  crtc_.SetCursorAddress(0);
  if (memory == nullptr) return;

  memory->SetByte(bda::At(bda::kVideoMode), mode);
  memory->SetWord(bda::At(bda::kColumns), kColumns);
  memory->SetWord(bda::At(bda::kPageSize), fields->page_size);
  memory->SetWord(bda::At(bda::kPageStart), 0);
  for (std::uint8_t page = 0; page < kPages; ++page) memory->SetWord(CursorOf(page), 0);
  memory->SetWord(bda::At(bda::kCursorShape), fields->cursor_shape);
  memory->SetByte(bda::At(bda::kActivePage), 0);
  memory->SetWord(bda::At(bda::kCrtBasePort), crtc_.base());
  if (fields->ega_info) {
    // The field holds the number of the last row, so 25 rows are stored as 24.
    memory->SetByte(bda::At(bda::kRows), 24);
    memory->SetByte(
        bda::At(bda::kEgaInfo),
        static_cast<std::uint8_t>(*fields->ega_info | (keep_memory ? bda::kEgaInfoKeptMemory : 0)));
  }
}

std::uint8_t BiosAdapter::ModeReported(const AddressSpace& memory) const {
  return memory.Byte(bda::At(bda::kVideoMode));
}

bool BiosAdapter::VideoService(Registers& regs, AddressSpace& memory, std::uint8_t alternate) {
  if (ExtendedService(regs, memory, alternate)) return true;
  switch (regs.ah()) {
    case video::kSetMode:
      // The keep-memory flag shares AL with the mode and is split off: AL=83h sets mode 3 without
      // clearing the screen.
      SetMode(static_cast<std::uint8_t>(regs.al() & ~video::kKeepMemory),
              (regs.al() & video::kKeepMemory) != 0, &memory);
      return true;
    case video::kSetCursorShape:
      memory.SetWord(bda::At(bda::kCursorShape), regs.cx);
      crtc_.SetCursorShape(regs.cx);
      return true;
    case video::kSetCursorPosition: {
      memory.SetWord(CursorOf(regs.bh()), regs.dx);
      // The position of a page that is not shown is just stored; moving the hardware cursor for it
      // would disturb the visible page.
      if ((regs.bh() & (kPages - 1)) != memory.Byte(bda::At(bda::kActivePage))) return true;
      const std::uint16_t row = regs.dx >> 8, column = regs.dx & 0xFF;
      // The controller counts character cells, and a cell is two bytes, so the page start is
      // halved. With a page start of 1000h and 80 columns, row 2, column 5 gives 800h + 160 + 5 =
      // 8A5h.
      crtc_.SetCursorAddress(static_cast<std::uint16_t>(memory.Word(bda::At(bda::kPageStart)) / 2 +
                                                        row * memory.Word(bda::At(bda::kColumns)) +
                                                        column));
      return true;
    }
    case video::kGetCursor:
      regs.dx = memory.Word(CursorOf(regs.bh()));
      // The shape is one word shared by all pages, unlike the position.
      regs.cx = memory.Word(bda::At(bda::kCursorShape));
      return true;
    case video::kGetMode:
      regs.set_al(ModeReported(memory));
      regs.set_ah(static_cast<std::uint8_t>(memory.Word(bda::At(bda::kColumns))));
      regs.set_bh(memory.Byte(bda::At(bda::kActivePage)));
      return true;
    default:
      return false;
  }
}

}  // namespace pc::display
