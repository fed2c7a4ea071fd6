// TALVGATE.EXE in DOSBox as a user meets it: the notice of a broken installation, the lock
// screen, the prompt and its three tries, and the password file that it never writes.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "tests/harness/emulators/dosbox_run.h"
#include "tests/support/dos/dos_installation.h"
#include "tests/support/dos/run_helpers.h"

namespace dosbox {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace text = screen_text;

constexpr char kPassword[] = "Open Sesame";
// TALVGATE is the autoexec's second command, after CALIBRAT.
constexpr std::size_t kTalvgate = 1;

// PULSE's BIOS tick count, in the last cells of the bottom row.
std::string Pulse(const TextScreen& screen) {
  return screen.Text(24, 76, 4);
}

long Milliseconds(Clock::duration duration) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

class TalvgateTest : public ::testing::Test {
 protected:
  // Starts DOSBox with the installation, TALVGATE after CALIBRAT and the lines given after
  // it, and calibrates: the key that ends CALIBRAT starts TALVGATE.
  // With `pulse`, PULSE goes resident before TALVGATE starts (and TALVGATE is the third
  // command).
  void Start(DosboxOptions options, const std::vector<std::string>& after = {},
             bool pulse = false) {
    options.commands = {"CALIBRAT", "TALVGATE"};
    if (pulse) {
      options.commands.insert(options.commands.begin() + 1, "PULSE");
      options.programs.push_back(DosProgram("PULSE"));
    }
    options.commands.insert(options.commands.end(), after.begin(), after.end());
    run_.emplace(std::move(options));
    glyphs_ = Calibrate(*run_);
    ASSERT_TRUE(glyphs_) << "no calibration screen";
    started_ = Clock::now();
  }
  void StartInstalled(const std::string& password, const std::vector<std::string>& after = {},
                      bool pulse = false) {
    Start({.files = {{"PASSWORD.SCR", PasswordFile(password)}}, .programs = Installation()}, after,
          pulse);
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

TEST_F(TalvgateTest, MissingFileShowsTheNoticeAndEndsWithZero) {
  Start(
      {.files = {{"PASSWORD.SCR", PasswordFile(kPassword)}}, .programs = Installation({"KLAMPO"})});
  const auto notice = WaitFor(text::kMissingFiles);
  ASSERT_TRUE(notice);
  EXPECT_TRUE(Shows(*notice, "TALVSET.EXE, PASSWORD.SCR,"));
  EXPECT_TRUE(Shows(*notice, text::kMissingFilesKey));
  EXPECT_FALSE(run_->WaitForEnd(500ms)) << "the notice did not wait for a key";
  run_->PressKey("space");
  ASSERT_TRUE(run_->WaitForEnd());
  EXPECT_EQ(run_->ErrorLevel(kTalvgate), 0);
  ExpectPasswordFileUnchanged(kPassword);
}

TEST_F(TalvgateTest, NoPasswordSetEndsAtOnceWithZero) {
  StartInstalled("");
  ASSERT_TRUE(run_->WaitForEnd(9s)) << "TALVGATE did not end at once";
  EXPECT_EQ(run_->ErrorLevel(kTalvgate), 0);
  ExpectPasswordFileUnchanged("");
}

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

TEST_F(TalvgateTest, TwoDenialsThenTheRightPasswordGivesAccess) {
  StartInstalled(kPassword, {StackUseCommand("TALVGATE")});
  ReachPrompt();
  for (const char* wrong : {"open sesame", "Open Sesame "}) {
    Type(wrong);
    const auto denied = WaitFor(text::kDenied);
    ASSERT_TRUE(denied) << "no denial for \"" << wrong << "\"";
    EXPECT_TRUE(Shows(*denied, "ACCESS DENIED! - ACCESS DENIED"));
    run_->PressKey("space");
    ASSERT_TRUE(WaitFor(text::kPrompt));
  }
  run_->TypeText(kPassword);
  const auto enter = Clock::now();
  run_->PressKey("Return");
  ASSERT_TRUE(WaitFor(text::kPermitted));
  const long to_access = Milliseconds(Clock::now() - enter);
  std::cout << "TALVGATE: ENTER to access screen " << to_access << " ms, of which one screenshot "
            << ScreenshotMilliseconds() << " ms\n";
  ASSERT_TRUE(run_->WaitForEnd());
  EXPECT_EQ(run_->ErrorLevel(kTalvgate), 0);
  ExpectPasswordFileUnchanged(kPassword);
  ExpectStackToSpare(*run_, "TALVGATE");
}

// PULSE, resident underneath, shows whether the CPU still takes interrupts: its count moves at
// the prompt and stands still after the lock-out, as the screen does whatever keys come.
TEST_F(TalvgateTest, ThirdWrongPasswordLocksOutForGood) {
  StartInstalled(kPassword, {}, /*pulse=*/true);
  ReachPrompt();
  const auto at_prompt = WaitFor(text::kPrompt);
  ASSERT_TRUE(at_prompt);
  std::this_thread::sleep_for(300ms);
  const auto still_at_prompt = WaitFor(text::kPrompt);
  ASSERT_TRUE(still_at_prompt);
  ASSERT_NE(Pulse(*at_prompt), Pulse(*still_at_prompt)) << "PULSE counts no interrupts";
  for (int attempt = 1; attempt <= 3; ++attempt) {
    Type("guess" + std::to_string(attempt));
    if (attempt == 3) break;
    ASSERT_TRUE(WaitFor(text::kDenied));
    run_->PressKey("space");
    ASSERT_TRUE(WaitFor(text::kPrompt));
  }
  const auto locked_out = WaitFor(text::kLockedOut);
  ASSERT_TRUE(locked_out);
  EXPECT_TRUE(Shows(*locked_out, "PRESS YOUR [RESET] BUTTON TO REBOOT!!"));
  const auto before = run_->Screenshot();
  ASSERT_TRUE(before);
  for (const char* key : {"a", "Return", "Escape", "ctrl+c", "ctrl+Break", "F1"}) {
    run_->PressKey(key);
  }
  std::this_thread::sleep_for(500ms);
  const auto after = run_->Screenshot();
  ASSERT_TRUE(after);
  EXPECT_TRUE(*after == *before) << "the screen changed after the lock-out (or PULSE counted on)";
  EXPECT_FALSE(run_->WaitForEnd(500ms));
  EXPECT_EQ(run_->ErrorLevel(kTalvgate + 1), std::nullopt) << "the autoexec went on";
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
