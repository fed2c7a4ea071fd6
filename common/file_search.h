// How many directory entries answer to a name, in the manner of the file layer's operations
// (the error state cleared at the start, the guard on the critical-error vector while it runs).
// A DOS disk holds one entry a name; a drive that maps other names onto DOS names (the
// terminal PC's, where password.scr and PASSWORD.SCR are two files) can hold several.
#pragma once

#include <cstdint>

#include "common/file_layer.h"
#include "pc/bytes.h"
#include "pc/pc.h"

namespace talv {

// Ordinary, read-only, hidden, system and archive files, as FileExists counts them; 0 on a
// failure, which the error state then tells.
std::uint16_t FilesAnswering(pc::Pc& pc, FileLayer& files, pc::ByteView name);

}  // namespace talv
