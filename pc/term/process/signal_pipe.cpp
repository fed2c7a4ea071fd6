#include "pc/term/process/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace pc {
namespace {

// Besides the usual ones, every other signal whose default action ends the process quietly:
// the terminal must be given back whichever of them a user or a tool sends. SIGCONT, which
// ends nothing, tells that the process was stopped and is running again (fg): whatever the
// terminal showed meanwhile is drawn over.
constexpr int kSignals[] = {
    SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT,   SIGPIPE, SIGWINCH, SIGCONT,
    SIGALRM,   SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGIO,    SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// They end nothing: whoever ignored them, the program still needs to hear of them.
bool EndsTheProcess(int number) {
  return number != SIGWINCH && number != SIGCONT;
}

template <typename Each>
void ForEachSignal(Each each) {
  for (int number : kSignals) each(number);
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) each(number);
}

// The signals that the program that handed over held for this one, as numbers with commas.
constexpr char kHeldVariable[] = "TALV_HELD_SIGNALS";

// A signal handler can reach nothing but globals: this is the one it writes to.
volatile std::sig_atomic_t signal_write_end = -1;

extern "C" void OnSignal(int number) {
  const int saved_errno = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  // A full pipe already holds more signals than anyone will read.
  [[maybe_unused]] ssize_t written = write(signal_write_end, &byte, 1);
  errno = saved_errno;
}

}  // namespace

SignalPipe::SignalPipe() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::perror("signal pipe");
    std::abort();
  }
  read_end_ = ends[0];
  write_end_ = ends[1];
  signal_write_end = write_end_;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // A signal that whoever started the program ignores stays ignored, as a shell keeps it: the
  // starter asked that it end nothing (nohup; a login program that ignores the keyboard's
  // signals while a held Ctrl-C may still send one, until the terminal is raw).
  sigemptyset(&handled_);
  ForEachSignal([this, &action](int number) {
    struct sigaction found {};
    sigaction(number, nullptr, &found);
    if (EndsTheProcess(number) && found.sa_handler == SIG_IGN) return;
    sigaction(number, &action, nullptr);
    sigaddset(&handled_, number);
  });

  // Only those a hand-over held: a mask of the user's own stays as it was.
  if (const char* held = std::getenv(kHeldVariable)) {
    sigset_t set;
    sigemptyset(&set);
    for (const char* at = held; *at != '\0';) {
      char* end = nullptr;
      const long number = std::strtol(at, &end, 10);
      if (end == at) break;
      if (number > 0 && number < NSIG) sigaddset(&set, static_cast<int>(number));
      at = *end == ',' ? end + 1 : end;
    }
    unsetenv(kHeldVariable);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
  }
}

void SignalPipe::HoldForHandOver() {
  sigset_t all, before;
  sigemptyset(&all);
  ForEachSignal([&all](int number) { sigaddset(&all, number); });
  sigprocmask(SIG_BLOCK, &all, &before);
  sigemptyset(&held_);
  std::string names;
  ForEachSignal([&](int number) {
    if (sigismember(&before, number) == 1) return;
    sigaddset(&held_, number);
    if (!names.empty()) names += ',';
    names += std::to_string(number);
  });
  setenv(kHeldVariable, names.c_str(), 1);
}

void SignalPipe::ReleaseAfterFailedHandOver() {
  unsetenv(kHeldVariable);
  sigprocmask(SIG_UNBLOCK, &held_, nullptr);
}

SignalPipe::~SignalPipe() {
  ForEachSignal([this](int number) {
    if (sigismember(&handled_, number) == 1) std::signal(number, SIG_DFL);
  });
  signal_write_end = -1;
  close(read_end_);
  close(write_end_);
}

std::optional<int> SignalPipe::Take() {
  unsigned char byte = 0;
  if (read(read_end_, &byte, 1) != 1) return std::nullopt;
  return int{byte};
}

}  // namespace pc
