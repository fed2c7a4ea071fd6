#include "kit/show_library_picture.h"

#include "kit/library_picture.h"
#include "kit/plane_writer.h"
#include "pc/bios_video.h"

namespace talv {
namespace {

namespace video = pc::bios_video;

}  // namespace

std::int16_t ShowLibraryPicture(pc::Pc& pc, PictureKit& kit, const char* library_name,
                                pc::ByteView picture_name, std::uint16_t x, std::uint16_t y,
                                std::uint8_t page) {
  if (kit.display_type == kNoDisplayType) return picture_result::kNoDisplay;
  const bool sixteen = kit.display_type == kDisplayEga640x350x16;
  const std::uint8_t mode = sixteen ? video::kEgaColourGraphics : video::kEgaMonochromeGraphics;
  if (video::GetCurrentMode(pc).number() != mode || page != 0) return picture_result::kNotInMode;
  const auto column = static_cast<std::uint16_t>(x > 0 ? ((x - 1) & ~7u) : 0);
  PlaneWriter writer(pc, column, y, !sixteen);
  const std::int16_t result = DrawLibraryPicture(pc, kit, library_name, picture_name, writer);
  writer.Finish();
  return result;
}

}  // namespace talv
