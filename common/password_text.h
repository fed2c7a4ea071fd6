// A password as the programs hold it. A stored one has at most kMaxStoredPassword bytes; an
// entry holds one byte more, so that an entry longer than any stored password never matches
// one, however many keys were typed.
#pragma once

#include <cstddef>

#include "pc/bytes.h"

namespace talv {

// The longest stored password the reader takes. A field that runs on past it (a damaged or
// hostile file, up to 2 GB without an end) is refused as soon as it is seen, not read whole.
inline constexpr std::size_t kMaxStoredPassword = 255;

using PasswordText = pc::ByteString<kMaxStoredPassword + 1>;

}  // namespace talv
