#include "companions/display_adapter.h"

#include <cstdint>

#include "pc/bios_data_area.h"
#include "pc/bios_video.h"

namespace talv {
namespace {

namespace video = pc::bios_video;

// Adapters that predate the EGA: the equipment word's initial video mode tells a monochrome
// display (80x25 mono, bits 4-5 both set) from a colour one.
DisplayAdapter FromEquipmentWord(pc::Pc& pc) {
  const std::uint16_t equipment = pc.PeekWord(pc::bda::At(pc::bda::kEquipment));
  return (equipment & pc::bda::kEquipmentVideoMask) == pc::bda::kEquipmentMono80
             ? DisplayAdapter::kMdaOrHercules
             : DisplayAdapter::kCga;
}

}  // namespace

DisplayAdapter DetectDisplayAdapter(pc::Pc& pc) {
  pc::Registers combination;
  combination.ax = video::kDisplayCombination;
  pc.VideoService(combination);
  if (combination.al() == video::kDisplayCombinationSupported) {
    switch (combination.bl()) {
      case video::kVgaColour:
      case video::kMcgaColour:
        return DisplayAdapter::kVgaColour;
      case video::kVgaMonochrome:
      case video::kMcgaMonochrome:
        return DisplayAdapter::kVgaMono;
      case video::kEgaColour:
        return DisplayAdapter::kEgaColour;
      case video::kEgaMonochrome:
        return DisplayAdapter::kEgaMono;
      case video::kCga:
        return DisplayAdapter::kCga;
      case video::kMda:
        return DisplayAdapter::kMdaOrHercules;
      default:
        break;  // a code this check does not know: the older questions decide
    }
  }

  // An EGA BIOS changes BL; without one the register comes back as it went in.
  pc::Registers ega;
  ega.set_ah(video::kEgaInformation);
  ega.set_bl(video::kEgaInformationSelector);
  pc.VideoService(ega);
  if (ega.bl() != video::kEgaInformationSelector) {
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
