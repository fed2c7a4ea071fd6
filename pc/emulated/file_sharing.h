// File sharing as DOS 3 and later keep it when SHARE (or a network) is loaded: the sharing
// mode that an opening of function 3Dh asks for in bits 4-6 of AL, and whether a new opening
// of a file may stand beside those that have it open already.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/emulated/drive.h"

namespace pc {

// The sharing mode from the access byte of function 3Dh; none for a value DOS refuses
// (error 12).
std::optional<Sharing> SharingOfAccessByte(std::uint8_t access);

struct Opening {
  Access access = Access::kRead;
  Sharing sharing = Sharing::kCompatibility;
};

// Each opening denies what its sharing mode names, and each must be allowed what the other
// denies. Compatibility mode counts as deny-none here: the rules among compatibility openings
// of one program are not kept.
bool SharingAllows(const Opening& existing, const Opening& wanted);

}  // namespace pc
