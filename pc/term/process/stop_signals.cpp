/*
 * Gives three signals one shared SIG_IGN action, which needs no handler and survives an exec.
 */
#include "pc/term/process/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace pc {

void IgnoreStopSignals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (int number : {SIGTSTP, SIGTTIN, SIGTTOU}) sigaction(number, &ignore, nullptr);
}

}  // namespace pc
