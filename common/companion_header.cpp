#include "common/companion_header.h"

#include "common/screen_header.h"
#include "common/screen_procedures.h"
#include "runtime/colours.h"

namespace talv {

namespace colour = rt::colour;

void CompanionHeader(rt::Runtime& rt, pc::ByteView title_line) {
  ScreenHeader(rt);
  // The lock's own title line gives way to ours, before anything is shown.
  rt.SetColours(colour::kWhite, colour::kBlack);
  PrintAt(rt, 3, static_cast<std::uint8_t>(CentreColumn(title_line)), title_line);
  rt.SetColours(colour::kLightGrey, colour::kDarkGrey);
}

}  // namespace talv
