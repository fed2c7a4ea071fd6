// TALVGATE as installed, in a real terminal: what a user at the keyboard sees and can do.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/installed_copy.h"
#include "tests/e2e/lock_texts.h"
#include "tests/harness/terminals/tmux_terminal.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

struct FileStamp {
  std::string bytes;
  timespec modified{};
  bool operator==(const FileStamp& o) const {
    return bytes == o.bytes && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
  }
};

FileStamp Stamp(const InstalledCopy& install, const std::string& name) {
  struct stat st {};
  stat((install / name).c_str(), &st);
  return {install.ReadFile(name), st.st_mtim};
}

class LockTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override { install_.WritePassword("Open Sesame"); }
  InstalledCopy install_;
};

TEST_F(LockTerminalTest, MissingFileShowsTheNoticeAndEndsWithZero) {
  install_.Remove("KLAMPO.EXE");
  FileStamp before = Stamp(install_, "PASSWORD.SCR");
  TmuxTerminal term(install_.dir(), "./TALVGATE.EXE");
  ASSERT_TRUE(term.WaitFor("The needed files were not located")) << term.CaptureText();
  EXPECT_TRUE(term.WaitFor("press any key to contine"));
  term.SendKey("Space");
  EXPECT_EQ(term.WaitForExit(), 0);
  EXPECT_TRUE(term.TerminalRestored());
  EXPECT_EQ(Stamp(install_, "PASSWORD.SCR"), before);
}

TEST_F(LockTerminalTest, TwoDenialsThenTheRightPasswordGivesAccess) {
  FileStamp before = Stamp(install_, "PASSWORD.SCR");
  TmuxTerminal term(install_.dir(), "./TALVGATE.EXE");
  ASSERT_TRUE(term.WaitFor(kLockBox)) << term.CaptureText();
  term.SendKey("x");
  ASSERT_TRUE(term.WaitFor(kPrompt, 15s)) << term.CaptureText();
  for (const char* wrong : {"open sesame", "Open Sesame "}) {
    term.TypeLine(wrong);
    ASSERT_TRUE(term.WaitFor(kDenied)) << term.CaptureText();
    term.SendKey("Space");
    ASSERT_TRUE(term.WaitFor(kPrompt)) << term.CaptureText();
  }
  term.TypeLine("Open Sesame");
  ASSERT_TRUE(term.WaitFor(kPermitted)) << term.CaptureText();
  EXPECT_EQ(term.WaitForExit(), 0);
  EXPECT_TRUE(term.TerminalRestored());
  EXPECT_EQ(Stamp(install_, "PASSWORD.SCR"), before);
}

TEST_F(LockTerminalTest, ThirdWrongPasswordHaltsAndHoldsAgainstControlKeys) {
  FileStamp before = Stamp(install_, "PASSWORD.SCR");
  TmuxTerminal term(install_.dir(), "./TALVGATE.EXE");
  ASSERT_TRUE(term.WaitFor(kLockBox)) << term.CaptureText();
  term.SendKey("Escape");
  ASSERT_TRUE(term.WaitFor(kPrompt, 15s)) << term.CaptureText();
  for (int attempt = 1; attempt <= 3; ++attempt) {
    term.TypeLine("guess" + std::to_string(attempt));
    if (attempt < 3) {
      ASSERT_TRUE(term.WaitFor(kDenied)) << term.CaptureText();
      term.SendKey("Space");
      ASSERT_TRUE(term.WaitFor(kPrompt)) << term.CaptureText();
    }
  }
  ASSERT_TRUE(term.WaitFor(kLockedOut)) << term.CaptureText();
  for (const char* key : {"C-c", "C-z", "'C-\\'", "C-d", "Enter"}) {
    term.SendKey(key);
    std::this_thread::sleep_for(200ms);
  }
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(term.ProgramAlive());
  EXPECT_NE(term.CaptureText().find(kLockedOut), std::string::npos) << term.CaptureText();

  auto pid = term.ProgramPid();
  ASSERT_TRUE(pid);
  kill(*pid, SIGTERM);
  auto code = term.WaitForExit();
  ASSERT_TRUE(code);
  EXPECT_NE(*code, 0);
  EXPECT_TRUE(term.TerminalRestored());
  EXPECT_EQ(Stamp(install_, "PASSWORD.SCR"), before);
}

// Whatever was written on the terminal while the lock was stopped (a shell's "Stopped", its
// prompt, the fg typed at it) is gone once it runs again, although none of the lock's own cells
// changed meanwhile.
TEST_F(LockTerminalTest, AfterAStopTheWholeScreenIsDrawnAgain) {
  TmuxTerminal term(install_.dir(), "./TALVGATE.EXE");
  ASSERT_TRUE(term.WaitFor(kLockBox)) << term.CaptureText();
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
  ASSERT_TRUE(term.WaitFor(kLockBox)) << term.CaptureText();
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

TEST_F(LockTerminalTest, NoPasswordSetEndsAtOnce) {
  install_.WritePassword("");
  FileStamp before = Stamp(install_, "PASSWORD.SCR");
  TmuxTerminal term(install_.dir(), "./TALVGATE.EXE");
  EXPECT_EQ(term.WaitForExit(), 0);
  EXPECT_TRUE(term.TerminalRestored());
  EXPECT_EQ(Stamp(install_, "PASSWORD.SCR"), before);
}

}  // namespace
}  // namespace e2e
