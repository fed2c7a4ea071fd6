/*
 * Drives the lock program through a real tmux terminal: keys go in under tmux's names, and the
 * screen text, exit code and password file come back for the test to judge. Start has to run
 * first, because it creates the terminal that the key, screen and ending methods use unchecked.
 * Failed expectations in here count against the running test.
 */
#include "tests/e2e/tmux_lock_driver.h"

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// tmux's names of the keys.
std::string KeyName(talv::testing::LockKey key) {
  using talv::testing::LockKey;
  switch (key) {
    case LockKey::kLetter:
      return "x";
    case LockKey::kSpace:
      return "Space";
    case LockKey::kEnter:
      return "Enter";
    case LockKey::kEscape:
      return "Escape";
    case LockKey::kF1:
      return "F1";
    case LockKey::kCtrlC:
      return "C-c";
    case LockKey::kCtrlBreak:
      break;
    case LockKey::kCtrlZ:
      return "C-z";
    case LockKey::kCtrlBackslash:
      return "'C-\\'";
    case LockKey::kCtrlD:
      return "C-d";
  }
  // The failure does not stop the test, so a usable key name still has to follow.
  ADD_FAILURE() << "a terminal has no key " << static_cast<int>(key);
  return "Space";
}

}  // namespace

std::string TmuxLockDriver::Start(const std::string& password,
                                  const std::vector<std::string>& without) {
  install_.WritePassword(password);
  for (const std::string& name : without) install_.Remove(name);
  // Taken after the removals and before the launch, so a later PasswordFileState that differs
  // shows a change made since.
  std::string laid_out = PasswordFileState();
  term_.emplace(install_.dir(), "./TALVGATE.EXE");
  return laid_out;
}

bool TmuxLockDriver::WaitFor(std::string_view text) {
  // The lock screen's four seconds before the prompt, on a busy machine.
  return term_->WaitFor(std::string(text), 15s);
}

std::string TmuxLockDriver::Screen() {
  return term_->CaptureText();
}

void TmuxLockDriver::Press(LockKey key) {
  term_->SendKey(KeyName(key));
}

void TmuxLockDriver::TypeLine(std::string_view text) {
  term_->TypeLine(std::string(text));
}

std::optional<int> TmuxLockDriver::WaitForEnd(bool at_once) {
  // With no exit code in time the program may still hold the terminal, so its restoration goes
  // unchecked.
  const std::optional<int> code = term_->WaitForExit(at_once ? 3s : 10s);
  if (code) {
    EXPECT_TRUE(term_->TerminalRestored());
  }
  return code;
}

bool TmuxLockDriver::StillWaits() {
  std::this_thread::sleep_for(500ms);
  return term_->ProgramAlive();
}

::testing::AssertionResult TmuxLockDriver::Stands(const std::vector<LockKey>& keys) {
  // The screen must be at rest by now, as any later drawing counts as a change. Three keys take 3
  // x 200 + 500 = 1100 ms.
  const std::string before = term_->CaptureText();
  for (LockKey key : keys) {
    Press(key);
    std::this_thread::sleep_for(200ms);
  }
  std::this_thread::sleep_for(500ms);
  if (!term_->ProgramAlive()) return ::testing::AssertionFailure() << "the lock ended";
  if (const std::string after = term_->CaptureText(); after != before) {
    return ::testing::AssertionFailure() << "the screen changed:\n" << after;
  }
  return ::testing::AssertionSuccess();
}

std::string TmuxLockDriver::PasswordFileState() {
  struct stat st {};
  if (stat((install_ / "PASSWORD.SCR").c_str(), &st) != 0) return "(none)";
  // The time reveals a rewrite with identical bytes. Nanoseconds are unpadded (5 gives ".5"):
  // compare for equality only.
  return install_.ReadFile("PASSWORD.SCR") + " modified " + std::to_string(st.st_mtim.tv_sec) +
         "." + std::to_string(st.st_mtim.tv_nsec);
}

void TmuxLockDriver::Finish() {
  if (!term_->ProgramAlive()) return;
  const std::optional<int> pid = term_->ProgramPid();
  ASSERT_TRUE(pid);
  kill(*pid, SIGTERM);
  const std::optional<int> code = term_->WaitForExit();
  ASSERT_TRUE(code) << "SIGTERM did not end the lock";
  // Any code but 0 will do: a lock ended by a signal must not report success.
  EXPECT_NE(*code, 0);
  EXPECT_TRUE(term_->TerminalRestored());
}

}  // namespace e2e
