/*
 * Sets the screen-wide modes once, but keypad and nodelay for each window, since ncurses keeps
 * those per window.
 */
#include "pc/term/keys/key_input_modes.h"

#include <curses.h>

namespace pc {

void SetKeyInputModes(WINDOW* input_window) {
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  if (input_window != nullptr) {
    keypad(input_window, TRUE);
    nodelay(input_window, TRUE);
  }
}

}  // namespace pc
