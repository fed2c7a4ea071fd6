#include "companions/display_adapter.h"

#include <cstdint>

namespace talv {
namespace {

constexpr pc::FarPtr kEquipmentWord{0x0040, 0x0010};

// Display codes of the display combination service (interrupt 10h, AX=1A00h).
constexpr std::uint8_t kCodeMda = 0x01;
constexpr std::uint8_t kCodeCga = 0x02;
constexpr std::uint8_t kCodeEgaColour = 0x04;
constexpr std::uint8_t kCodeEgaMono = 0x05;
constexpr std::uint8_t kCodeVgaMono = 0x07;
constexpr std::uint8_t kCodeVgaColour = 0x08;
constexpr std::uint8_t kCodeMcgaMono = 0x0B;
constexpr std::uint8_t kCodeMcgaColour = 0x0C;

// Adapters that predate the EGA: the equipment word's initial video mode tells a monochrome
// display (80x25 mono, bits 4-5 both set) from a colour one.
DisplayAdapter FromEquipmentWord(pc::Pc& pc) {
  const std::uint16_t equipment = pc.PeekWord(kEquipmentWord);
  return (equipment & 0x30) == 0x30 ? DisplayAdapter::kMdaOrHercules : DisplayAdapter::kCga;
}

}  // namespace

DisplayAdapter DetectDisplayAdapter(pc::Pc& pc) {
  pc::Registers combination;
  combination.ax = 0x1A00;
  pc.VideoService(combination);
  if (combination.al() == 0x1A) {
    switch (combination.bl()) {
      case kCodeVgaColour:
      case kCodeMcgaColour:
        return DisplayAdapter::kVgaColour;
      case kCodeVgaMono:
      case kCodeMcgaMono:
        return DisplayAdapter::kVgaMono;
      case kCodeEgaColour:
        return DisplayAdapter::kEgaColour;
      case kCodeEgaMono:
        return DisplayAdapter::kEgaMono;
      case kCodeCga:
        return DisplayAdapter::kCga;
      case kCodeMda:
        return DisplayAdapter::kMdaOrHercules;
      default:
        break;  // a code this check does not know: the older questions decide
    }
  }

  // An EGA BIOS changes BL; without one the register comes back as it went in.
  pc::Registers ega;
  ega.ax = 0x1200;
  ega.bx = 0x0010;
  pc.VideoService(ega);
  if (ega.bl() != 0x10) {
    return ega.bh() == 0 ? DisplayAdapter::kEgaColour : DisplayAdapter::kEgaMono;
  }
  return FromEquipmentWord(pc);
}

pc::ByteView DisplayAdapterName(DisplayAdapter adapter) {
  switch (adapter) {
    case DisplayAdapter::kVgaColour:
      return "VGA colour";
    case DisplayAdapter::kVgaMono:
      return "VGA mono";
    case DisplayAdapter::kEgaColour:
      return "EGA colour";
    case DisplayAdapter::kEgaMono:
      return "EGA mono";
    case DisplayAdapter::kCga:
      return "CGA";
    case DisplayAdapter::kMdaOrHercules:
      return "MDA or Hercules";
  }
  return "unknown";
}

}  // namespace talv
