// Signals that end or reshape the terminal PC, turned into bytes on a pipe so that the one
// thread learns of them where it looks anyway: in poll(), and between keys. The handlers do
// nothing else, so no work runs at an unsafe moment.
#pragma once

#include <csignal>
#include <optional>

namespace pc {

// SIGTERM, SIGHUP, SIGINT and SIGQUIT (only kill sends the last two: the terminal is raw),
// SIGPIPE (the reader of standard output went away), the other signals that end a process
// without a core (SIGALRM, SIGUSR1, the real-time ones, ...), and SIGWINCH. Of those that end
// the process, one that was ignored when the program started stays ignored.
class SignalPipe {
 public:
  // Installs the handlers, then lets through the signals that a hand-over held for this
  // program; aborts if no pipe can be made.
  SignalPipe();
  ~SignalPipe();  // puts the default actions back where it installed a handler
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  int ReadEnd() const { return read_end_; }  // readable when a signal has come
  std::optional<int> Take();                 // the next signal that came, without waiting

  // Before the process becomes the next program: the signals are held (blocked, so one that
  // comes stays pending through the exec) and named in the environment for the next program,
  // which lets them through once its handlers stand. Those that came before are in the pipe.
  void HoldForHandOver();
  // The exec failed: this process goes on and takes the held signals itself.
  void ReleaseAfterFailedHandOver();

 private:
  int read_end_ = -1;
  int write_end_ = -1;
  sigset_t held_{};
  sigset_t handled_{};  // the signals whose handler it installed
};

}  // namespace pc
