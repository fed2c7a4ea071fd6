// Placing the fixed-width texts of the screens, and the lock program's one normal end after it
// has shown something.
#pragma once

#include <cstdint>

#include "pc/bytes.h"
#include "runtime/runtime.h"

namespace talv {

// Column from 1 at which a text stands centred on the 80-column screen. Only texts of at most
// 78 characters have a valid column: 79 and 80 give 0, longer texts a negative column.
int CentreColumn(pc::ByteView text);

// Writes the text at row and column without ending the line; the cursor stays after it.
void PrintAt(rt::Runtime& rt, std::uint8_t row, std::uint8_t column, pc::ByteView text);

// The one normal end of a program that has shown something: light grey on black, a cleared
// screen, then the exit code (0 for every normal end of the lock).
[[noreturn]] void EndProgram(rt::Runtime& rt, std::uint8_t exit_code = 0);
// The screen left as EndProgram leaves it, for an end that has more to do before it ends.
void LeaveScreen(rt::Runtime& rt);

}  // namespace talv
