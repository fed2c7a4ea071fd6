#include "talvshow/text_video.h"

#include "common/display_adapters.h"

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

TextVideo TextVideoFor(pc::Pc& pc, std::uint8_t adapters) {
  namespace bit = adapter_bit;
  if ((adapters & bit::kColourInitialMode) == 0) {
    return TextVideo{video::kMonochromeTextSegment, 0};
  }
  // An EGA's or VGA's memory takes writes at any time; a CGA's snows outside the retrace.
  constexpr auto kEgaOrVga =
      static_cast<std::uint8_t>(bit::kEgaColour | bit::kEgaMono | bit::kVgaColour | bit::kVgaMono);
  if ((adapters & kEgaOrVga) != 0) return TextVideo{video::kColourTextSegment, 0};
  return TextVideo{video::kColourTextSegment,
                   static_cast<std::uint16_t>(pc.PeekWord(pc::bda::At(pc::bda::kCrtBasePort)) +
                                              pc::bda::kStatusPortOffset)};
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
