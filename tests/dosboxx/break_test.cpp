// Ctrl-C and Ctrl-Break with BREAK ON, at every screen of the four programs: DOS ends a program
// that leaves these to it at its next call (DosboxXBreakKeyTest shows that it does), so each of
// ours must own them for its whole run. After the key the program is still there, on its screen
// or on the one that the key, as any key, leads to, and the autoexec has not gone on.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/harness/emulators/dosboxx_run.h"
#include "tests/support/dos/dos_installation.h"
#include "tests/support/dos/run_helpers.h"
#include "tests/talvshow/title_installation.h"

namespace dosbox {

using namespace harness;
namespace {

using namespace std::chrono_literals;
namespace text = screen_text;

constexpr char kPassword[] = "Open Sesame";
// CALIBRAT is the autoexec's first command, the program the second.
constexpr std::size_t kProgram = 1;

class DosboxXBreakTest : public ::testing::TestWithParam<const char*> {
 protected:
  void Start(DosboxXOptions options, const std::string& program,
             const std::vector<std::string>& after = {}) {
    options.break_on = true;
    options.programs = Installation();
    options.programs.push_back(DosProgram("TALVSHOW"));
    options.programs.push_back(DosProgram("BRKSTATE"));
    options.commands = {"CALIBRAT", program};
    options.commands.insert(options.commands.end(), after.begin(), after.end());
    run_.emplace(std::move(options));
    glyphs_ = Calibrate(*run_);
    ASSERT_TRUE(glyphs_) << "no calibration screen";
  }

  std::optional<TextScreen> WaitFor(std::string_view wanted,
                                    std::chrono::milliseconds limit = 60s) {
    return WaitForText(
        *run_, *glyphs_, [wanted](const TextScreen& s) { return Shows(s, wanted); }, limit);
  }

  // The key of the case at a screen; the program must still run a while later, showing `then`.
  void PressBreakAt(std::string_view screen, std::string_view then) {
    SCOPED_TRACE(std::string(GetParam()) + " at \"" + std::string(screen) + "\"");
    ASSERT_TRUE(WaitFor(screen)) << "the screen never came";
    run_->PressKey(GetParam());
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(run_->Running()) << "the run ended";
    EXPECT_EQ(run_->ErrorLevel(kProgram), std::nullopt) << "DOS ended the program";
    EXPECT_TRUE(WaitFor(then, 15s)) << "then not \"" << then << "\"";
  }

  void Type(const std::string& line) {
    run_->TypeText(line);
    run_->PressKey("Return");
  }

  std::optional<DosboxXRun> run_;
  std::optional<GlyphTable> glyphs_;
};

// The lock screen (the key is any key: the prompt comes), the prompt, the denial (the key goes
// on to the prompt) and the access screen, after which TALVGATE ends as always, with 0.
TEST_P(DosboxXBreakTest, TalvgateKeepsItsScreens) {
  Start({.files = {{"PASSWORD.SCR", PasswordFile(kPassword)}}}, "TALVGATE");
  PressBreakAt(text::kLocked, text::kPrompt);
  PressBreakAt(text::kPrompt, text::kPrompt);
  Type("wrong");
  PressBreakAt(text::kDenied, text::kPrompt);
  Type(kPassword);
  ASSERT_TRUE(WaitFor(text::kPermitted));
  run_->PressKey(GetParam());
  // DOS's end would leave the access screen at once, well before its second.
  std::this_thread::sleep_for(200ms);
  const auto shot = run_->Screenshot();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Shows(glyphs_->Decode(*shot), text::kPermitted)) << "the access screen went at once";
  ASSERT_TRUE(run_->WaitForEnd(45s));
  EXPECT_EQ(run_->ErrorLevel(kProgram), 0);
}

// Both of TALVSET's prompts; then the password is set as always. The entry takes Ctrl-C as a
// character; Ctrl-Break's key word is none, and TALVSET's notices ask for the password again
// (a key goes on from each), which it gets.
TEST_P(DosboxXBreakTest, TalvsetKeepsItsPrompts) {
  constexpr std::string_view kFirst = "Enter the new password.";
  constexpr std::string_view kSecond = "Enter the new password once more.";
  constexpr std::string_view kNotice = "Press any key to continue.";
  constexpr std::string_view kPasswordSet = "PASSWORD SET.";
  Start({}, "TALVSET");
  // Until the password is set: the key at each prompt the first time it comes, then the
  // password; a notice goes on at a key.
  bool at_first = false, at_second = false;
  for (int step = 0; step < 8; ++step) {
    std::string_view seen;
    ASSERT_TRUE(WaitForText(*run_, *glyphs_, [&](const TextScreen& s) {
      for (std::string_view text : {kNotice, kFirst, kSecond, kPasswordSet}) {
        if (Shows(s, text)) seen = text;
      }
      return !seen.empty();
    })) << "TALVSET went";
    if (seen == kPasswordSet) break;
    if (seen == kNotice) {
      run_->PressKey("space");
    } else {
      bool& pressed = seen == kFirst ? at_first : at_second;
      if (!pressed) PressBreakAt(seen, seen);
      pressed = true;
      // The prompt empties the keyboard buffer once it is drawn: keys typed before are lost.
      std::this_thread::sleep_for(300ms);
      Type(kPassword);
    }
    ASSERT_TRUE(
        WaitForText(*run_, *glyphs_, [seen](const TextScreen& s) { return !Shows(s, seen); }))
        << "stayed at \"" << seen << "\"";
  }
  EXPECT_TRUE(at_first && at_second) << "a prompt never came";
  ASSERT_TRUE(run_->WaitForEnd(45s));
  EXPECT_EQ(run_->ErrorLevel(kProgram), 0);
  const auto stored = StoredPassword(DriveFile(*run_, "PASSWORD.SCR").value_or(""));
  ASSERT_TRUE(stored) << "no password set";
  EXPECT_TRUE(stored->ends_with(kPassword)) << *stored;
}

// KLAMPO's screen ends at any key, the break keys too, and KLAMPO ends through its own end,
// which gives BREAK back on (BRKSTATE after it says so): an end by DOS would leave it off. The
// errorlevel says nothing here: this emulator reports 0 for any program during whose run Ctrl-C
// was typed, our test programs' too.
TEST_P(DosboxXBreakTest, KlampoEndsThroughItsOwnEnd) {
  Start({}, "KLAMPO", {"BRKSTATE"});
  ASSERT_TRUE(WaitFor("Press any key to end the check."));
  run_->PressKey(GetParam());
  ASSERT_TRUE(run_->WaitForEnd(45s));
  EXPECT_EQ(run_->ErrorLevel(kProgram + 1), 1) << "KLAMPO did not give BREAK back";
}

// The title and the twinkle (the keys are typed ahead for TALVSET, which empties the buffer
// before its prompt): TALVSHOW still hands over to TALVSET.
TEST_P(DosboxXBreakTest, TalvshowKeepsItsTitleAndTwinkle) {
  Start({.machine = "cga", .files = {{"TALVSHOW.PCL", talv::testing::BuiltPictureLibrary()}}},
        "TALVSHOW");
  PressBreakAt("Talvergardion Works Ltd.", "Talvergardion Works Ltd.");
  PressBreakAt("TALVSET PROGRAM", "TALVSET PROGRAM");
  EXPECT_TRUE(WaitFor("Enter the new password.")) << "TALVSET did not come";
  EXPECT_EQ(run_->ErrorLevel(kProgram), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Keys, DosboxXBreakTest, ::testing::Values("ctrl+c", "ctrl+Break"),
                         [](const auto& test) {
                           return std::string(test.param) == "ctrl+c" ? "CtrlC" : "CtrlBreak";
                         });

}  // namespace
}  // namespace dosbox
