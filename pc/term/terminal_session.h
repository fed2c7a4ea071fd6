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

#include <memory>
#include <string>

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
  // Drops keys that were typed and never read, so that they do not reach the shell.
  void DiscardTypedInput();
  // The window changed size: tell ncurses the new size.
  void UpdateSize();

  int InputDescriptor() const;

 private:
  TerminalSession() = default;
  struct termios saved_modes_ {};
  bool open_ = false;
  int input_ = -1;
  int output_ = -1;
  // The controlling terminal when it was opened for us; kept open for the process's life, as
  // ncurses keeps using it until the end.
  std::FILE* controlling_ = nullptr;
};

}  // namespace pc
