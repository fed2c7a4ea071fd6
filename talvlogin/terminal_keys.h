// The controlling terminal's keys that act by themselves: those that send signals (ISIG) and
// the flow control of Ctrl-S and Ctrl-Q (IXON). From the login program's start until the lock
// makes the terminal raw, a held Ctrl-C would otherwise signal each program as it starts (the
// lock's terminal PC ends on SIGINT, which would end the login instead of locking it), and a
// held Ctrl-S would stop the terminal's output, the lock's first screen with it.
#pragma once

#include <termios.h>

namespace login {

class TerminalKeysAsInput {
 public:
  // Makes the keys plain input; with no controlling terminal there is nothing to do.
  TerminalKeysAsInput();
  ~TerminalKeysAsInput();  // Restore()
  TerminalKeysAsInput(const TerminalKeysAsInput&) = delete;
  TerminalKeysAsInput& operator=(const TerminalKeysAsInput&) = delete;

  // The modes that were found, for the real shell; only the first call does anything.
  void Restore();

 private:
  int terminal_ = -1;
  struct termios found_ {};
};

}  // namespace login
