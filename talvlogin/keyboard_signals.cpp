/*
 * Sets one disposition for the whole signal list, so that IgnoreKeyboardSignals and
 * DefaultKeyboardSignals cannot drift apart in the signals that they cover.
 */
#include "talvlogin/keyboard_signals.h"

#include <csignal>

namespace login {
namespace {

constexpr int kKeyboardSignals[] = {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU};

void SetAll(void (*disposition)(int)) {
  // Zeroed, so no flags are set with the handler.
  struct sigaction action {};
  action.sa_handler = disposition;
  sigemptyset(&action.sa_mask);
  for (int number : kKeyboardSignals) sigaction(number, &action, nullptr);
}

}  // namespace

void IgnoreKeyboardSignals() {
  SetAll(SIG_IGN);
}

void DefaultKeyboardSignals() {
  SetAll(SIG_DFL);
}

}  // namespace login
