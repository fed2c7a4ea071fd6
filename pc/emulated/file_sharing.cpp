#include "pc/emulated/file_sharing.h"

namespace pc {
namespace {

bool Reads(Access access) {
  return access != Access::kWrite;
}

bool Writes(Access access) {
  return access != Access::kRead;
}

bool DeniesReading(Sharing sharing) {
  return sharing == Sharing::kDenyAll || sharing == Sharing::kDenyRead;
}

bool DeniesWriting(Sharing sharing) {
  return sharing == Sharing::kDenyAll || sharing == Sharing::kDenyWrite;
}

bool Denies(Sharing sharing, Access access) {
  return (Reads(access) && DeniesReading(sharing)) || (Writes(access) && DeniesWriting(sharing));
}

}  // namespace

std::optional<Sharing> SharingOfAccessByte(std::uint8_t access) {
  // Bit 3 is reserved; bit 7, inheritance, says nothing about sharing.
  if ((access & 0x08) != 0) return std::nullopt;
  switch ((access >> 4) & 7) {
    case 0:
      return Sharing::kCompatibility;
    case 1:
      return Sharing::kDenyAll;
    case 2:
      return Sharing::kDenyWrite;
    case 3:
      return Sharing::kDenyRead;
    case 4:
      return Sharing::kDenyNone;
    default:
      return std::nullopt;
  }
}

bool SharingAllows(const Opening& existing, const Opening& wanted) {
  return !Denies(existing.sharing, wanted.access) && !Denies(wanted.sharing, existing.access);
}

}  // namespace pc
