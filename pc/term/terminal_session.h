// The terminal taken over for the PC: ncursesw in raw mode, so that Ctrl-C, Ctrl-Z and
// Ctrl-\ are keys, and given back as it was on every way out: Restore() or the destructor,
// exit(), an exception that reaches std::terminate, and a crash (SIGSEGV, SIGABRT, SIGBUS,
// SIGFPE, SIGILL: restored, then the signal's default action).
#pragma once

#include <termios.h>

#include <memory>
#include <string>

namespace pc {

class TerminalSession {
 public:
  // Null, with the reason in `error`, when standard input or output is not a terminal.
  static std::unique_ptr<TerminalSession> Open(std::string& error);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Gives the terminal back as it was found. Safe to call more than once.
  void Restore();
  // Drops keys that were typed and never read, so that they do not reach the shell.
  void DiscardTypedInput();
  // The window changed size: tell ncurses the new size.
  void UpdateSize();

  int InputDescriptor() const;

 private:
  TerminalSession() = default;
  struct termios saved_modes_ {};
  bool open_ = false;
};

}  // namespace pc
