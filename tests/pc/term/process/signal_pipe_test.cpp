#include "pc/term/process/signal_pipe.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>

namespace pc {
namespace {

bool Blocked(int number) {
  sigset_t mask;
  sigprocmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&mask, number) == 1;
}

// What an exec keeps (the mask, the pending signals, the environment) taken from one pipe to
// the next in one process: a signal that comes during the hand-over reaches the next program's
// pipe, and a signal that the user had blocked stays blocked.
TEST(SignalPipe, ASignalHeldAtTheHandOverReachesTheNextProgram) {
  sigset_t users;
  sigemptyset(&users);
  sigaddset(&users, SIGUSR2);
  sigprocmask(SIG_BLOCK, &users, nullptr);
  {
    SignalPipe handing_over;
    handing_over.HoldForHandOver();
    EXPECT_TRUE(Blocked(SIGTERM));
    raise(SIGUSR1);
    EXPECT_EQ(handing_over.Take(), std::nullopt) << "delivered before the exec";
  }
  SignalPipe next;
  EXPECT_EQ(next.Take(), SIGUSR1);
  EXPECT_FALSE(Blocked(SIGUSR1));
  EXPECT_FALSE(Blocked(SIGTERM));
  EXPECT_TRUE(Blocked(SIGUSR2)) << "the user's own mask changed";
  EXPECT_EQ(std::getenv("TALV_HELD_SIGNALS"), nullptr);

  // A failed hand-over lets them through to the program that goes on.
  next.HoldForHandOver();
  raise(SIGUSR1);
  next.ReleaseAfterFailedHandOver();
  EXPECT_EQ(next.Take(), SIGUSR1);
  EXPECT_FALSE(Blocked(SIGUSR1));
  sigprocmask(SIG_UNBLOCK, &users, nullptr);
}

// A login program ignores the keyboard's signals before it starts the lock, and a held Ctrl-C
// may send one before the lock's terminal is raw: it must end nothing. A size change is still
// heard, whoever ignored it, and the ignored one is left ignored afterwards.
TEST(SignalPipe, ASignalIgnoredByTheStarterStaysIgnored) {
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGWINCH, SIG_IGN);
  {
    SignalPipe pipe;
    raise(SIGINT);  // would end the test if it were handled the default way, or reach the pipe
    EXPECT_EQ(pipe.Take(), std::nullopt);
    raise(SIGWINCH);
    EXPECT_EQ(pipe.Take(), SIGWINCH);
  }
  struct sigaction after {};
  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGWINCH, SIG_DFL);
}

}  // namespace
}  // namespace pc
