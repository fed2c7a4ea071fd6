// Finding a picture in a picture library (.PCL): a 122-byte header whose first byte is 70h, then
// entries one after another, each an 84-byte entry header (mark 01h, the name in directory form,
// the length of the picture data) followed by the picture data.
#pragma once

#include <array>
#include <cstdint>

#include "kit/picture_kit.h"
#include "pc/bytes.h"
#include "pc/pc.h"

namespace talv {

inline constexpr std::uint16_t kLibraryHeaderSize = 122;
inline constexpr std::uint16_t kEntryHeaderSize = 84;

// A picture's name as its entry header holds it. "TALVSHVG.PCX", "A       .B  ": the base name
// padded with blanks to 8 characters, the dot and the extension, blanks to the end; letters upper
// case.
using EntryName = std::array<char, 12>;

// False when the name has no 8.3 form (an empty base name, more than 8 or 3 characters).
bool ToEntryName(pc::ByteView name, EntryName& form);

// Reads the library on an open handle from its start for the named entry. On kDone the file
// stands at the first byte of the picture data and length holds its size.
std::int16_t FindLibraryEntry(pc::Pc& pc, PictureKit& kit, std::uint16_t handle,
                              const EntryName& name, std::uint32_t& length);

}  // namespace talv
