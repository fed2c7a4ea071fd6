// The terminal's answers to the start-up questions (terminal_query.h) that come after their
// wait, from a slow terminal or a slow link: they reach ncurses as characters, since no key of
// the terminal's description reads so, and would be typed into the program. Their shapes are
// taken out of the input wherever they come:
//   the device attributes   ESC [ ? digits and ';' c
//   a size (XTWINOPS)       ESC [ number ; number ; number t
//   kitty's graphics reply  ESC _ G ... ESC \ (at most a few hundred bytes)
// A key typed alone (Escape, or Escape then '[') is never one of them.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "pc/term/keys/key_decoder.h"

namespace pc {

// The input without the answers in it. Where it ends in what could be the start of one, there is
// nothing yet while `ended` is false (the caller may read more first); with `ended` that start
// is input like any other.
std::optional<std::vector<TerminalInput>> WithoutLateAnswers(std::span<const TerminalInput> input,
                                                             bool ended);

}  // namespace pc
