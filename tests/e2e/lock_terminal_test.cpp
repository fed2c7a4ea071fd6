// TALVGATE as installed, in a real terminal: what a user at the keyboard sees and can do.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/installed_copy.h"
#include "tests/e2e/lock_texts.h"
#include "tests/e2e/tmux_lock_driver.h"
#include "tests/harness/terminals/tmux_terminal.h"
#include "tests/support/lock_flow/lock_scenario_run.h"

namespace e2e {

using namespace harness;
namespace {

using namespace std::chrono_literals;

// The lock flow's scenarios, as everywhere else.
class TmuxLockFlowTest : public ::testing::TestWithParam<talv::testing::LockScenario> {};

TEST_P(TmuxLockFlowTest, RunsAsAUserMeetsIt) {
  TmuxLockDriver driver;
  talv::testing::RunLockScenario(GetParam(), driver);
}

INSTANTIATE_TEST_SUITE_P(LockFlow, TmuxLockFlowTest,
                         ::testing::ValuesIn(talv::testing::LockScenarios()),
                         talv::testing::LockScenarioName);

class LockTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override { install_.WritePassword("Open Sesame"); }
  InstalledCopy install_;
};

// Whatever was written on the terminal while the lock was stopped (a shell's "Stopped", its
// prompt, the fg typed at it) is gone once it runs again, although none of the lock's own cells
// changed meanwhile.
TEST_F(LockTerminalTest, AfterAStopTheWholeScreenIsDrawnAgain) {
  TmuxTerminal term(install_.dir(), "./TALVGATE.EXE");
  ASSERT_TRUE(term.WaitFor(kLocked)) << term.CaptureText();
  term.SendKey("x");
  ASSERT_TRUE(term.WaitFor(kPrompt)) << term.CaptureText();
  const std::optional<int> lock = term.ProgramPid();
  ASSERT_TRUE(lock);
  const int pid = *lock;
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  const auto stopped = [pid] {
    return RunCommand("ps -o stat= -p " + std::to_string(pid)).starts_with("T");
  };
  for (int i = 0; i < 100 && !stopped(); ++i) std::this_thread::sleep_for(20ms);
  ASSERT_TRUE(stopped());
  RunCommand("printf '\\033[12;1Hwritten while stopped' > " + term.Format("#{pane_tty}"));
  ASSERT_TRUE(term.WaitFor("written while stopped")) << term.CaptureText();
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  for (int i = 0; i < 100 && term.CaptureText().find("written while stopped") != std::string::npos;
       ++i) {
    std::this_thread::sleep_for(50ms);
  }
  const std::string screen = term.CaptureText();
  EXPECT_EQ(screen.find("written while stopped"), std::string::npos) << screen;
  EXPECT_NE(screen.find(kPrompt), std::string::npos) << screen;
}

// Started as a job of a shell with job control (as a start-up file's line runs it), the lock is
// in a process group that the stop signals would stop; it ignores them all from its start.
TEST_F(LockTerminalTest, AsAJobTheStopSignalsDoNotStopTheLock) {
  TmuxTerminal term(install_.dir(), "bash -m -c './TALVGATE.EXE; exit $?'");
  ASSERT_TRUE(term.WaitFor(kLocked)) << term.CaptureText();
  auto shell = term.ProgramPid();
  ASSERT_TRUE(shell);
  const std::string lock = RunCommand("pgrep -x -P " + std::to_string(*shell) + " TALVGATE.EXE");
  ASSERT_FALSE(lock.empty());
  const int job = getpgid(std::stoi(lock));
  ASSERT_NE(job, getpgid(*shell));
  for (int number : {SIGTSTP, SIGTTIN, SIGTTOU}) {
    ASSERT_EQ(kill(-job, number), 0);
    std::this_thread::sleep_for(200ms);
  }
  term.SendKey("x");
  ASSERT_TRUE(term.WaitFor(kPrompt, 15s)) << term.CaptureText();
  term.TypeLine("Open Sesame");
  ASSERT_TRUE(term.WaitFor(kPermitted)) << term.CaptureText();
  EXPECT_EQ(term.WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
