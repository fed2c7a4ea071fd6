// TALVSET's standard input when it is not the console: a file or a pipe that scripts give it,
// read line by line.
#pragma once

#include <cstdint>

#include "common/password_text.h"
#include "pc/bytes.h"
#include "pc/pc.h"

namespace talv {

// True when handle 0 is the console's input (DOS 44h: a device with the console-input bit).
// A DOS that cannot tell counts as the console: the user is then asked as usual.
bool StandardInputIsConsole(pc::Pc& pc);

// How far the script's lines have been read.
struct ScriptInput {
  bool ended = false;
  bool has_pending = false;  // a byte read past a CR that was not the LF of a CR LF
  std::uint8_t pending = 0;
};

struct InputLine {
  bool present = false;   // false when the input had ended: not even an empty line was left
  bool too_long = false;  // more than the longest line asked for; the rest was not read
  PasswordText text;      // the longest line asked for is a stored password
};

// The next line, up to its line end: LF, CR LF, or the end of the input (a Ctrl-Z, 1Ah, ends
// it as DOS text files end). A CR anywhere else belongs to the line. Reading stops one byte
// past max_length, so that an input without line ends cannot run on without bound.
InputLine ReadInputLine(pc::Pc& pc, ScriptInput& input, std::size_t max_length);

}  // namespace talv
