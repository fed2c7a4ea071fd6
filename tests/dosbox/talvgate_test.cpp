// TALVGATE.EXE in DOSBox as a user meets it: the lock flow's scenarios, the lock screen's box,
// the README's strict autoexec and a read-only password file, which it never writes.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <memory>

#include "tests/harness/emulators/dosbox_run.h"
#include "tests/support/dos/dos_installation.h"
#include "tests/support/dos/emulator_lock_driver.h"
#include "tests/support/dos/run_helpers.h"
#include "tests/support/lock_flow/lock_scenario_run.h"

namespace dosbox {

using namespace harness;
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace text = screen_text;

constexpr char kPassword[] = "Open Sesame";
// TALVGATE is the autoexec's second command, after CALIBRAT.
constexpr std::size_t kTalvgate = 1;

long Milliseconds(Clock::duration duration) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

// The lock flow's scenarios, as everywhere else; TALVGATE must leave a quarter of its stack.
class DosboxLockFlowTest : public ::testing::TestWithParam<talv::testing::LockScenario> {};

TEST_P(DosboxLockFlowTest, RunsAsAUserMeetsIt) {
  EmulatorLockDriver driver(
      [](LockRunDrive drive) {
        return std::make_unique<DosboxRun>(DosboxOptions{.files = std::move(drive.files),
                                                         .programs = std::move(drive.programs),
                                                         .commands = std::move(drive.commands)});
      },
      /*measure_stack=*/true);
  talv::testing::RunLockScenario(GetParam(), driver);
}

INSTANTIATE_TEST_SUITE_P(LockFlow, DosboxLockFlowTest,
                         ::testing::ValuesIn(talv::testing::LockScenarios()),
                         talv::testing::LockScenarioName);

class TalvgateTest : public ::testing::Test {
 protected:
  // Starts DOSBox with the installation, TALVGATE after CALIBRAT and the lines given after
  // it, and calibrates: the key that ends CALIBRAT starts TALVGATE.
  void Start(DosboxOptions options, const std::vector<std::string>& after = {}) {
    options.commands = {"CALIBRAT", "TALVGATE"};
    options.commands.insert(options.commands.end(), after.begin(), after.end());
    run_.emplace(std::move(options));
    glyphs_ = Calibrate(*run_);
    ASSERT_TRUE(glyphs_) << "no calibration screen";
    started_ = Clock::now();
  }
  void StartInstalled(const std::string& password) {
    Start({.files = {{"PASSWORD.SCR", PasswordFile(password)}}, .programs = Installation()});
  }

  std::optional<TextScreen> WaitFor(std::string_view wanted,
                                    std::chrono::milliseconds limit = 30s) {
    return WaitForText(
        *run_, *glyphs_, [wanted](const TextScreen& s) { return Shows(s, wanted); }, limit);
  }

  // From the lock screen to the prompt: any key, then the rest of the box's four seconds.
  void ReachPrompt() {
    ASSERT_TRUE(WaitFor(text::kLocked));
    run_->PressKey("x");
    ASSERT_TRUE(WaitFor(text::kPrompt, 60s)) << "no prompt after a key at the lock screen";
  }

  void Type(const std::string& line) {
    run_->TypeText(line);
    run_->PressKey("Return");
  }

  // How long one screenshot takes, which every measured time here includes.
  long ScreenshotMilliseconds() {
    const auto start = Clock::now();
    run_->Screenshot();
    return Milliseconds(Clock::now() - start);
  }

  void ExpectPasswordFileUnchanged(const std::string& password) {
    EXPECT_EQ(DriveFile(*run_, "PASSWORD.SCR"), PasswordFile(password));
  }

  std::optional<DosboxRun> run_;
  std::optional<GlyphTable> glyphs_;
  Clock::time_point started_;
};

TEST_F(TalvgateTest, LockScreenMovesItsYellowBox) {
  StartInstalled(kPassword);
  const auto first = WaitForText(
      *run_, *glyphs_, [this](const TextScreen& s) { return LockBox(s, *glyphs_).has_value(); });
  ASSERT_TRUE(first) << "no yellow box";
  const long to_lock_screen = Milliseconds(Clock::now() - started_);
  std::cout << "TALVGATE: start to lock screen " << to_lock_screen
            << " ms, of which one screenshot " << ScreenshotMilliseconds() << " ms\n";
  const auto at = LockBox(*first, *glyphs_);
  // The box goes to a random place every four seconds of the machine's clock, which runs behind
  // the wall clock on a busy machine; once in a few hundred times it is the same place as
  // before, so the wait covers a few periods.
  const auto moved = WaitForText(
      *run_, *glyphs_,
      [&](const TextScreen& s) {
        const auto now = LockBox(s, *glyphs_);
        return now && now != at;
      },
      90s);
  EXPECT_TRUE(moved) << "the box stayed at row " << at->first << " column " << at->second;
  EXPECT_FALSE(run_->ErrorLevel(kTalvgate));
  ExpectPasswordFileUnchanged(kPassword);
}

// The README's strict autoexec lines, called as a batch: a complete installation locks and
// goes on after the right password; one that KLAMPO finds incomplete (an empty PASSWORD.SCR,
// for which TALVGATE would give a fatal report) never reaches TALVGATE or the line after.
TEST_F(TalvgateTest, TheStrictAutoexecLocksUntilTheRightPassword) {
  const std::string strict =
      "@ECHO OFF\r\n:LOCK\r\nKLAMPO < NUL > NUL\r\nIF ERRORLEVEL 1 GOTO LOCK\r\nTALVGATE\r\n"
      "IF ERRORLEVEL 1 GOTO LOCK\r\n";
  for (const bool complete : {true, false}) {
    SCOPED_TRACE(complete ? "complete" : "empty PASSWORD.SCR");
    const std::string file = complete ? PasswordFile(kPassword) : "";
    DosboxOptions options{.files = {{"PASSWORD.SCR", file}, {"STRICT.BAT", strict}},
                          .programs = Installation()};
    options.commands = {"CALIBRAT", "CALL STRICT"};
    run_.emplace(std::move(options));
    glyphs_ = Calibrate(*run_);
    ASSERT_TRUE(glyphs_) << "no calibration screen";
    if (complete) {
      ReachPrompt();
      Type(kPassword);
      ASSERT_TRUE(WaitFor(text::kPermitted));
      ASSERT_TRUE(run_->WaitForEnd());
      EXPECT_EQ(run_->ErrorLevel(1), 0);
    } else {
      EXPECT_FALSE(WaitFor(text::kLocked, 4s)) << "TALVGATE started";
      EXPECT_FALSE(run_->WaitForEnd(500ms)) << "the autoexec went on";
    }
    EXPECT_EQ(DriveFile(*run_, "PASSWORD.SCR"), file);
  }
}

// A read-only PASSWORD.SCR: DOS refuses to open it for writing (the line after TALVGATE
// tries to append to it), and the lock reads it all the same.
TEST_F(TalvgateTest, ReadOnlyPasswordFileOpensWithTheRightPassword) {
  Start({.files = {{"PASSWORD.SCR", PasswordFile(kPassword)}},
         .read_only = {"PASSWORD.SCR"},
         .programs = Installation()},
        {"ECHO written>>PASSWORD.SCR"});
  ReachPrompt();
  Type(kPassword);
  ASSERT_TRUE(WaitFor(text::kPermitted));
  ASSERT_TRUE(run_->WaitForEnd());
  EXPECT_EQ(run_->ErrorLevel(kTalvgate), 0);
  ExpectPasswordFileUnchanged(kPassword);
}

}  // namespace
}  // namespace dosbox
