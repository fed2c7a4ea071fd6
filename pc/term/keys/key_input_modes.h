// How ncurses is set to take keys from the terminal: raw, unechoed, CR kept as CR, escape
// sequences turned into function keys, never waiting. The terminal session and the key
// decoder's fuzz target set it alike, so that the target decodes bytes as a session does.
#pragma once

// ncurses' WINDOW, kept out of this header with curses.h's macros; the name is ncurses'.
struct _win_st;  // NOLINT(bugprone-reserved-identifier)

namespace pc {

// For the current screen and `input_window` (none: stdscr alone), the window read from.
void SetKeyInputModes(_win_st* input_window);

}  // namespace pc
