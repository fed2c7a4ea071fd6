#include "kit/display_mode.h"

#include "pc/bios_video.h"

namespace talv {
namespace {

namespace video = pc::bios_video;

// What the video BIOS tells of the display: the kit stands alone, and asks the BIOS itself.
struct BiosDisplay {
  bool ega_or_vga = false;
  bool vga = false;
  bool monochrome = false;
};

BiosDisplay AskTheBios(pc::Pc& pc) {
  BiosDisplay adapter;
  adapter.vga = video::GetDisplayCombination(pc).ActiveIsVga();
  const video::EgaInformation ega = video::GetEgaInformation(pc);
  adapter.ega_or_vga = ega.present;
  adapter.monochrome = ega.monochrome;
  return adapter;
}

void SetMode(pc::Pc& pc, std::uint8_t mode) {
  pc::Registers regs;
  regs.set_ah(video::kSetMode);
  regs.set_al(mode);
  pc.VideoService(regs);
}

}  // namespace

std::int16_t SelectDisplayType(pc::Pc& pc, PictureKit& kit, std::uint8_t type) {
  if (type != kDisplayEga640x350x2 && type != kDisplayEga640x350x16) {
    return picture_result::kNoDisplay;
  }
  const BiosDisplay adapter = AskTheBios(pc);
  if (!adapter.ega_or_vga) return picture_result::kNoDisplay;
  // An EGA shows mode 10h on a colour display only and mode 0Fh on a monochrome one only; a
  // VGA shows both, mode 10h in grey on a monochrome display.
  const bool shown = adapter.vga || (type == kDisplayEga640x350x16) != adapter.monochrome;
  if (!shown) return picture_result::kNoDisplay;
  kit.display_type = type;
  return picture_result::kDone;
}

std::int16_t SetDisplayMode(pc::Pc& pc, PictureKit& kit, std::uint8_t mode) {
  if (mode == 0) {
    const BiosDisplay adapter = AskTheBios(pc);
    const bool monochrome = adapter.ega_or_vga && adapter.monochrome;
    SetMode(pc, monochrome ? video::kMonochromeText : video::kColourText);
    return picture_result::kDone;
  }
  if (kit.display_type == kNoDisplayType) return picture_result::kNoDisplay;
  const std::uint8_t graphics = kit.display_type == kDisplayEga640x350x16
                                    ? video::kEgaColourGraphics
                                    : video::kEgaMonochromeGraphics;
  if (video::GetCurrentMode(pc).number() != graphics) SetMode(pc, graphics);
  return picture_result::kDone;
}

std::uint8_t MakeTextAttribute(std::uint8_t foreground, std::uint8_t background) {
  if (foreground > 15) {
    foreground = static_cast<std::uint8_t>(foreground - 16);
    background = static_cast<std::uint8_t>(background + 8);
  }
  return static_cast<std::uint8_t>(16 * background + foreground);
}

}  // namespace talv
