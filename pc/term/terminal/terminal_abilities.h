// What a terminal was found to show: the picture protocols it answered to when asked, and the
// colours its terminfo description gives (ncurses' `colors`, the RGB flag, COLORTERM).
#pragma once

namespace pc {

struct TerminalAbilities {
  bool asked = false;   // the terminal answered the queries; otherwise nothing is known of them
  bool sixels = false;  // a 4 in its primary device attributes
  bool kitty = false;   // it answered kitty's graphics query with OK
  int colours = 0;      // 0: unknown; 8, 16, 256, ...
  bool direct_colour = false;
};

}  // namespace pc
