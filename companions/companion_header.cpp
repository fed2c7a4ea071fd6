#include "companions/companion_header.h"

#include "common/screen_procedures.h"
#include "lock/screen_header.h"

namespace talv {

void CompanionHeader(pc::Pc& pc, pc::ByteView title_line) {
  ScreenHeader(pc);
  // The lock's own title line gives way to ours, before anything is shown.
  pc.SetColours(15, 0);
  PrintAt(pc, 3, static_cast<std::uint8_t>(CentreColumn(title_line)), title_line);
  pc.SetColours(7, 8);
}

}  // namespace talv
