// How often the terminal PC wakes while a program waits: counted as the voluntary context
// switches of the process (each a sleep that ended). While a program only looks for a key and
// no tick runs code of its own, nothing can change before a key comes, and the process sleeps
// until one does; a program that polls the clock wakes for each tick. The bounds are loose
// multiples of those rates: the machine is shared.
#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/installed_copy.h"
#include "tests/e2e/pane_symbols.h"
#include "tests/e2e/process_status.h"
#include "tests/harness/terminals/tmux_terminal.h"

namespace e2e {

using namespace harness;
namespace {

using namespace std::chrono_literals;

constexpr double kTicksPerSecond = 1193180.0 / 65536.0;
constexpr auto kWindow = 3s;

long VoluntarySwitches(int pid) {
  const std::optional<std::string> switches = StatusField(pid, "voluntary_ctxt_switches");
  return switches ? std::stol(*switches) : -1;
}

// Wake-ups a second over the window.
double WakeUpRate(int pid) {
  const long before = VoluntarySwitches(pid);
  std::this_thread::sleep_for(kWindow);
  const long after = VoluntarySwitches(pid);
  EXPECT_GE(before, 0);
  return static_cast<double>(after - before) / std::chrono::duration<double>(kWindow).count();
}

// The column of the text in the pane (npos when it is not there).
std::size_t ColumnOf(TmuxTerminal& term, const std::string& text) {
  for (const std::string& row : term.Capture()) {
    if (const std::size_t at = row.find(text); at != std::string::npos) return at;
  }
  return std::string::npos;
}

// The lock screen tells the machine when its 4 seconds can first be over and sleeps until then:
// a wake-up or so for each jump of the box. The prompt, the denial and the lock-out only wait
// for a key (or for nothing): they sleep.
TEST(WakeUpsTest, TheLockWakesOnlyForTheClockThatItPolls) {
  InstalledCopy install;
  install.WritePassword("Open Sesame");
  TmuxTerminal term(install.dir(), "./TALVGATE.EXE");
  ASSERT_TRUE(term.WaitFor("This System is  LOCKED!")) << term.CaptureText();
  const auto pid = term.ProgramPid();
  ASSERT_TRUE(pid);
  const double lock_screen = WakeUpRate(*pid);
  EXPECT_LE(lock_screen, 1.0);
  RecordProperty("lock_screen", std::to_string(lock_screen));

  term.SendText("x");
  ASSERT_TRUE(term.WaitFor("Enter your password")) << term.CaptureText();
  std::this_thread::sleep_for(200ms);
  const double prompt = WakeUpRate(*pid);
  EXPECT_LE(prompt, 3.0);
  RecordProperty("prompt", std::to_string(prompt));
  // Asleep, it still hears of a new size and draws the screen again, centred anew.
  const std::size_t column = ColumnOf(term, "Enter your password");
  term.Resize(90, 30);
  EXPECT_TRUE(WaitUntil([&] { return ColumnOf(term, "Enter your password") + 5 == column; }))
      << term.CaptureText();
  term.Resize(100, 30);
  EXPECT_TRUE(WaitUntil([&] { return ColumnOf(term, "Enter your password") == column; }))
      << term.CaptureText();

  term.TypeLine("wrong");
  ASSERT_TRUE(term.WaitFor("Access denied!")) << term.CaptureText();
  std::this_thread::sleep_for(200ms);
  const double denial = WakeUpRate(*pid);
  EXPECT_LE(denial, 3.0);
  RecordProperty("denial", std::to_string(denial));

  for (const char* attempt : {"wrong again", "still wrong"}) {
    term.SendText("x");
    ASSERT_TRUE(term.WaitFor("Enter your password")) << term.CaptureText();
    term.TypeLine(attempt);
    std::this_thread::sleep_for(300ms);
  }
  ASSERT_TRUE(term.WaitFor("YOUR SYSTEM IS LOCKED OUT")) << term.CaptureText();
  std::this_thread::sleep_for(200ms);
  const double locked_out = WakeUpRate(*pid);
  EXPECT_LE(locked_out, 1.0);
  RecordProperty("locked_out", std::to_string(locked_out));
}

TEST(WakeUpsTest, TheMissingFilesNoticeSleepsUntilAKey) {
  InstalledCopy install;
  install.WritePassword("Open Sesame");
  install.Remove("KLAMPO.EXE");
  TmuxTerminal term(install.dir(), "./TALVGATE.EXE");
  ASSERT_TRUE(term.WaitFor("press any key to contine")) << term.CaptureText();
  const auto pid = term.ProgramPid();
  ASSERT_TRUE(pid);
  std::this_thread::sleep_for(200ms);
  const double notice = WakeUpRate(*pid);
  EXPECT_LE(notice, 3.0);
  RecordProperty("notice", std::to_string(notice));
  term.SendKey("Space");
  EXPECT_EQ(term.WaitForExit(), 0);
}

struct Told {
  double ticks = -1, hundredths = -1, calls = -1;
};

Told ToldOnScreen(TmuxTerminal& term) {
  static const std::regex kLine("TICKS (\\d+) HUNDREDTHS (\\d+) CALLS (\\d+) END");
  std::smatch match;
  const std::string text = term.CaptureText();
  if (!std::regex_search(text, match, kLine)) return {};
  return {std::stod(match[1]), std::stod(match[2]), std::stod(match[3])};
}

// The ticks that came while the process slept are all counted when the program reads the
// clock again, and DOS's time has moved on with them; with a handler on 1Ch, it is called on
// the ticks as they come.
TEST(WakeUpsTest, AfterSleepingForAKeyTheClockHasCaughtUp) {
  for (const bool hooked : {false, true}) {
    SCOPED_TRACE(hooked ? "a handler on 1Ch" : "nothing hooked");
    InstalledCopy install;
    TmuxTerminal term(install.dir(),
                      std::string(hooked ? "env KEY_WAIT_HOOK=1 " : "") + TALV_KEY_WAIT);
    ASSERT_TRUE(term.WaitFor("WAITING FOR A KEY")) << term.CaptureText();
    const auto start = std::chrono::steady_clock::now();
    const auto pid = term.ProgramPid();
    ASSERT_TRUE(pid);
    const double rate = WakeUpRate(*pid);
    if (!hooked) {
      EXPECT_LE(rate, 3.0);
    }
    const auto seconds_since_start = [&start] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const double sent = seconds_since_start();
    term.SendText("k");
    ASSERT_TRUE(WaitUntil([&] { return ToldOnScreen(term).ticks >= 0; })) << term.CaptureText();
    const double seen = seconds_since_start();
    const Told told = ToldOnScreen(term);
    // The program began to count before the test saw its text, and ended when the key came,
    // before the test saw the count.
    EXPECT_GE(told.ticks, (sent - 0.5) * kTicksPerSecond);
    EXPECT_LE(told.ticks, (seen + 2.0) * kTicksPerSecond);
    // DOS's clock is the tick count's: a tick is 5.49 hundredths.
    EXPECT_NEAR(told.hundredths, told.ticks * 100 / kTicksPerSecond, 12);
    if (hooked) {
      // Ticks that come while the last is still handled reach it as one, on a busy machine.
      EXPECT_GE(told.calls, told.ticks / 2);
      EXPECT_LE(told.calls, told.ticks);
    } else {
      EXPECT_EQ(told.calls, 0);
    }
    RecordProperty(hooked ? "hooked_rate" : "rate", std::to_string(rate));
    term.SendText("k");
    EXPECT_EQ(term.WaitForExit(), 0);
  }
}

}  // namespace
}  // namespace e2e
