#include "talvlogin/terminal_keys.h"

#include <fcntl.h>
#include <unistd.h>

namespace login {

TerminalKeysAsInput::TerminalKeysAsInput() {
  // The controlling terminal, not standard input: it is the one whose keys send the signals.
  terminal_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal_ < 0) return;
  if (tcgetattr(terminal_, &found_) != 0) {
    close(terminal_);
    terminal_ = -1;
    return;
  }
  struct termios quiet = found_;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  quiet.c_iflag &= ~static_cast<tcflag_t>(IXON);
  // SIGTTOU is ignored, so even from the background this is done rather than stopped.
  tcsetattr(terminal_, TCSANOW, &quiet);
}

TerminalKeysAsInput::~TerminalKeysAsInput() {
  Restore();
}

void TerminalKeysAsInput::Restore() {
  if (terminal_ < 0) return;
  // Whatever the lock left (it gives back what it found, but a killed one cannot).
  tcsetattr(terminal_, TCSANOW, &found_);
  close(terminal_);
  terminal_ = -1;
}

}  // namespace login
