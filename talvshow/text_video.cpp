#include "talvshow/text_video.h"

#include "pc/bios_data_area.h"
#include "pc/bios_video.h"
#include "pc/video_ports.h"

namespace talv {
namespace {

namespace video = pc::bios_video;

bool InRetrace(pc::Pc& pc, std::uint16_t status_port) {
  return (pc.InPort(status_port) & pc::port::kStatusDisplayDisabled) != 0;
}

}  // namespace

TextVideo ProbeTextVideo(pc::Pc& pc) {
  const std::uint16_t equipment = pc.PeekWord(pc::bda::At(pc::bda::kEquipment));
  if ((equipment & pc::bda::kEquipmentVideoMask) == pc::bda::kEquipmentMono80) {
    return TextVideo{video::kMonochromeTextSegment, 0};
  }
  TextVideo found{video::kColourTextSegment, 0};
  found.status_port = static_cast<std::uint16_t>(pc.PeekWord(pc::bda::At(pc::bda::kCrtBasePort)) +
                                                 pc::bda::kStatusPortOffset);
  // An EGA or VGA BIOS changes BL; their memory takes writes at any time.
  if (video::GetEgaInformation(pc).present) found.status_port = 0;
  return found;
}

void WriteTextCell(pc::Pc& pc, std::uint16_t status_port, pc::FarPtr at, std::uint16_t cell) {
  if (status_port == 0) {
    pc.PokeWord(at, cell);
    return;
  }
  // A retrace already under way may end before the write: wait for the start of the next.
  while (InRetrace(pc, status_port)) {
  }
  pc.DisableInterrupts();
  while (!InRetrace(pc, status_port)) {
  }
  pc.PokeWord(at, cell);
  pc.EnableInterrupts();
}

}  // namespace talv
