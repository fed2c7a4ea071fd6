// Asks the terminal what it shows, as it starts: kitty's graphics query, the size of a cell and
// of the window in pixels (XTWINOPS 16 and 14), and last the primary device attributes, which
// every terminal answers, so that their answer ends the wait. A terminal that answers nothing
// costs the timeout. The answers are taken out of what is read; the rest was typed meanwhile
// and goes on to the program as keys.
#pragma once

#include <string>
#include <string_view>

namespace pc {

inline constexpr std::string_view kTerminalQueries =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[14t\x1b[c";

struct TerminalAnswers {
  bool attributes = false;  // the device attributes came, so every answer has
  bool sixels = false;      // a 4 among them
  bool kitty = false;
  int cell_width = 0;  // pixels; 0 when not told
  int cell_height = 0;
  int window_width = 0;
  int window_height = 0;
  std::string typed;  // what was none of the answers
};

// Everything read, in order; an answer cut short at the end is typed bytes.
TerminalAnswers ParseTerminalAnswers(std::string_view bytes);

// Writes the queries to `output` and reads `input` (both the terminal, in raw mode) until the
// device attributes come or `timeout_ms` has passed.
TerminalAnswers QueryTerminal(int input, int output, int timeout_ms);

// Whether a terminal multiplexer stands between us and the terminal (none of them shows
// sixels or kitty pictures as they were sent), from the environment's TMUX, STY and TERM.
bool BehindMultiplexer(const char* tmux, const char* sty, const char* term);

}  // namespace pc
