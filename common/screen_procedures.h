// Placing the fixed-width texts of the screens, and the lock program's one normal end after it
// has shown something.
#pragma once

#include <cstdint>

#include "pc/bytes.h"
#include "pc/pc.h"

namespace talv {

// Column from 1 at which a text stands centred on the 80-column screen. Only texts of at most
// 78 characters have a valid column: 79 and 80 give 0, longer texts a negative column.
int CentreColumn(pc::ByteView text);

// Writes the text at row and column without ending the line; the cursor stays after it.
void PrintAt(pc::Pc& pc, std::uint8_t row, std::uint8_t column, pc::ByteView text);

// Light grey on black, a cleared screen, exit code 0.
[[noreturn]] void EndProgram(pc::Pc& pc);

}  // namespace talv
