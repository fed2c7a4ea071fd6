// The terminal taken over for the PC: ncursesw in raw mode, so that Ctrl-C, Ctrl-Z and
// Ctrl-\ are keys, and given back as it was on every way out: Restore() or the destructor,
// exit(), an exception that reaches std::terminate, and a crash (SIGSEGV, SIGABRT, SIGBUS,
// SIGFPE, SIGILL: restored, then the signal's default action).
//
// The terminal is standard input and output when both are one; otherwise (input or output
// redirected by a script) it is the process's controlling terminal, /dev/tty.
#pragma once

#include <termios.h>

#include <cstdio>
#include <cwchar>

#include <memory>
#include <string>

#include "pc/term/terminal/terminal_abilities.h"
#include "pc/term/terminal/terminal_geometry.h"

// ncurses' WINDOW, kept out of this header with curses.h's macros; the name is ncurses'.
struct _win_st;  // NOLINT(bugprone-reserved-identifier)
struct screen;   // ncurses' SCREEN

namespace pc {

class TerminalSession {
 public:
  // Null when there is no terminal to take over: with the reason in `error` when the terminal
  // cannot be used, with `error` empty when the process has none at all (no controlling
  // terminal: cron, a CI job), and the PC then runs without one.
  static std::unique_ptr<TerminalSession> Open(std::string& error);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Gives the terminal back as it was found. Safe to call more than once.
  void Restore();
  // After the process was stopped and continued: the terminal's modes as the session set them
  // (a shell that took the terminal meanwhile set its own).
  void Resumed();
  // Drops keys that were typed and never read, so that they do not reach the shell.
  void DiscardTypedInput();
  // Looks at the terminal's size, and tells ncurses of it when it differs from the last look:
  // true then. A SIGWINCH need not mean a new size, and redrawing for one that is not costs a
  // whole screen.
  bool UpdateSize();

  // The next thing typed, without waiting, as ncurses' get_wch gives it (ERR when nothing has
  // come). Read through a window of its own that is never drawn: reading through stdscr
  // refreshes it whenever it has been touched (a resize touches it), and nothing of ncurses may
  // be painted while a graphics frame is on the terminal.
  int ReadInput(wint_t& value);

  int InputDescriptor() const;
  // Until input comes, or the time has passed.
  void WaitForInput(int milliseconds) const;
  // The terminal's own descriptor for what is drawn past ncurses.
  int OutputDescriptor() const { return output_; }
  // The size now (ncurses' idea of it when the terminal does not tell). A terminal that keeps
  // its cells' pixels from the kernel but told them when asked has them from its answer.
  TerminalGeometry Geometry() const;
  // What the terminal answered when it was asked at the start, and its terminfo's colours.
  const TerminalAbilities& Abilities() const { return abilities_; }

 private:
  TerminalSession() = default;
  // Asks the terminal before ncurses reads it; returns what was typed meanwhile.
  std::string AskTerminal();
  struct termios saved_modes_ {};
  bool open_ = false;
  int input_ = -1;
  int output_ = -1;
  TerminalGeometry size_;  // as last looked at
  TerminalAbilities abilities_;
  int answered_cell_width_ = 0;  // pixels, from the terminal's answer; 0 when not told
  int answered_cell_height_ = 0;
  _win_st* input_window_ = nullptr;
  screen* screen_ = nullptr;
  // The controlling terminal when it was opened for us; kept open for the process's life, as
  // ncurses keeps using it until the end.
  std::FILE* controlling_ = nullptr;
};

}  // namespace pc
