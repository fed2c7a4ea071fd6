#include "common/file_presence.h"

namespace talv {

Presence Look(pc::Pc& pc, FileLayer& files, pc::ByteView name) {
  const std::int16_t exists = FileExists(pc, files, name);
  if (FileErrorOccurred(files)) return Presence::kUnknown;
  return exists == kYes ? Presence::kPresent : Presence::kAbsent;
}

}  // namespace talv
