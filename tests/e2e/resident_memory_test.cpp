// The memory that the lock and its companions hold while they wait, beside vlock's in the same
// run: a lock that waits for hours should cost no more than twice what a lock that users run
// costs. Resident memory (VmRSS) counts the pages of the shared libraries that a process has
// touched, the C library's too, as both do. tools/measure-lock-memory shows the parts.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "tests/e2e/installed_copy.h"
#include "tests/e2e/lock_texts.h"
#include "tests/e2e/process_status.h"
#include "tests/harness/terminals/tmux_terminal.h"

namespace e2e {

using namespace harness;
namespace {

using namespace std::chrono_literals;

constexpr double kMostTimesVlocks = 2.0;

// VmRSS in kB; nothing when the process is gone.
std::optional<long> ResidentKb(int pid) {
  const std::optional<std::string> rss = StatusField(pid, "VmRSS");
  if (!rss) return std::nullopt;
  return std::stol(*rss);
}

std::optional<long> ResidentOnceSettled(TmuxTerminal& term) {
  std::this_thread::sleep_for(500ms);
  const std::optional<int> pid = term.ProgramPid();
  if (!pid) return std::nullopt;
  return ResidentKb(*pid);
}

TEST(ResidentMemoryTest, TheProgramsHoldAtMostTwiceWhatVlockHolds) {
  // vlock locks its own pane, at its prompt: the script execs vlock-main in the program's pid.
  TmuxTerminal vlock(std::filesystem::temp_directory_path(), "vlock");
  ASSERT_TRUE(vlock.WaitFor("locked")) << vlock.CaptureText();
  const std::optional<long> vlock_kb = ResidentOnceSettled(vlock);
  ASSERT_TRUE(vlock_kb);

  InstalledCopy install;
  install.WritePassword("Open Sesame");
  struct Waiting {
    const char* program;
    const char* shows;
  } const kWaits[] = {
      {"./TALVGATE.EXE", kLocked},
      {"./TALVSET.EXE", "Enter the current password."},
      {"./KLAMPO.EXE", "Press any key to end the check."},
  };
  for (const Waiting& wait : kWaits) {
    TmuxTerminal term(install.dir(), wait.program);
    ASSERT_TRUE(term.WaitFor(wait.shows)) << term.CaptureText();
    const std::optional<long> kb = ResidentOnceSettled(term);
    ASSERT_TRUE(kb) << wait.program;
    const double times = static_cast<double>(*kb) / static_cast<double>(*vlock_kb);
    EXPECT_LE(times, kMostTimesVlocks)
        << wait.program << " holds " << *kb << " kB, vlock " << *vlock_kb << " kB";
    RecordProperty(std::string(wait.program + 2) + "_times_vlock", std::to_string(times));
  }
}

}  // namespace
}  // namespace e2e
