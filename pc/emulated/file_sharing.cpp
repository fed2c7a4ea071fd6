/*
 * Reads the sharing mode out of an access byte and compares two openings for conflicts. An access
 * is split into reading and writing, and a mode into what it denies, so a conflict is one side
 * doing what the other denies.
 */
#include "pc/emulated/file_sharing.h"

#include "pc/dos_types.h"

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
  if ((access & open_mode::kReserved) != 0) return std::nullopt;
  switch (access & open_mode::kSharingMask) {
    case open_mode::kCompatibility:
      return Sharing::kCompatibility;
    case open_mode::kDenyAll:
      return Sharing::kDenyAll;
    case open_mode::kDenyWrite:
      return Sharing::kDenyWrite;
    case open_mode::kDenyRead:
      return Sharing::kDenyRead;
    case open_mode::kDenyNone:
      return Sharing::kDenyNone;
    default:
      return std::nullopt;
  }
}

// Both directions count: an existing reader under kDenyWrite refuses a wanted writer under
// kDenyNone by the first half, though the second half finds nothing denied.
bool SharingAllows(const Opening& existing, const Opening& wanted) {
  return !Denies(existing.sharing, wanted.access) && !Denies(wanted.sharing, existing.access);
}

}  // namespace pc
