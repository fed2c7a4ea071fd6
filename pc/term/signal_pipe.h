// Signals that end or reshape the terminal PC, turned into bytes on a pipe so that the one
// thread learns of them where it looks anyway: in poll(), and between keys. The handlers do
// nothing else, so no work runs at an unsafe moment.
#pragma once

#include <optional>

namespace pc {

// SIGTERM, SIGHUP, SIGINT and SIGQUIT (only kill sends the last two: the terminal is raw),
// SIGPIPE (the reader of standard output went away), the other signals that end a process
// without a core (SIGALRM, SIGUSR1, the real-time ones, ...), and SIGWINCH.
class SignalPipe {
 public:
  SignalPipe();   // installs the handlers; aborts if no pipe can be made
  ~SignalPipe();  // puts the default actions back
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  int ReadEnd() const { return read_end_; }  // readable when a signal has come
  std::optional<int> Take();                 // the next signal that came, without waiting

 private:
  int read_end_ = -1;
  int write_end_ = -1;
};

}  // namespace pc
