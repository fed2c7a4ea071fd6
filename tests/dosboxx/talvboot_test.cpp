// TALVBOOT.EXE in DOSBox-X, started at its prompt with DOSBox-X's shell as the real one: it works
// in the directory it was found in, and on a DOS that tells a program no path (2.x) in \TALVERG
// of the current drive; the shell starts only after the right password, and when it ends the
// lock comes first again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/harness/emulators/dosboxx_run.h"
#include "tests/support/dos/dos_installation.h"
#include "tests/support/dos/run_helpers.h"

namespace dosbox {

using namespace harness;
namespace {

using namespace std::chrono_literals;
namespace text = screen_text;

constexpr char kTalvergPassword[] = "in talverg";
constexpr char kOtherPassword[] = "in other";

struct DosVersion {
  const char* name;
  const char* set;  // DOSBox-X's command that sets the version DOS reports
  const char* password;
};

void PrintTo(const DosVersion& version, std::ostream* out) {
  *out << version.name;
}

class DosboxXTalvbootTest : public ::testing::TestWithParam<DosVersion> {};

// The same installation in C:\TALVERG and C:\OTHER, each with a password of its own;
// C:\OTHER\TALVBOOT.EXE is started.
TEST_P(DosboxXTalvbootTest, WorksInItsDirectoryAndLocksBeforeEveryShell) {
  const DosVersion version = GetParam();
  DosboxXOptions options{.files = {{"TALVERG.SCR", PasswordFile(kTalvergPassword)},
                                   {"OTHER.SCR", PasswordFile(kOtherPassword)}},
                         .programs = Installation(),
                         .commands = {"CALIBRAT"}};
  options.programs.push_back(DosProgram("TALVBOOT"));
  for (const char* dir : {"TALVERG", "OTHER"}) {
    const std::string to = std::string(dir) + "\\";
    for (const std::string& command :
         {"MD " + std::string(dir), "COPY TALV*.EXE " + to, "COPY KLAMPO.EXE " + to,
          "COPY " + std::string(dir) + ".SCR " + to + "PASSWORD.SCR"}) {
      options.commands.push_back(command);
    }
  }
  options.commands.push_back(version.set);
  options.commands.push_back("OTHER\\TALVBOOT Z:\\COMMAND.COM");
  DosboxXRun run(std::move(options));
  const auto glyphs = Calibrate(run);
  ASSERT_TRUE(glyphs) << "no calibration screen";
  const auto wait_for = [&](std::string_view wanted) {
    return WaitForText(
        run, *glyphs, [wanted](const TextScreen& s) { return Shows(s, wanted); }, 60s);
  };
  for (int lock = 1; lock <= 2; ++lock) {
    SCOPED_TRACE("lock " + std::to_string(lock));
    ASSERT_TRUE(wait_for(text::kLocked)) << "no lock screen";
    run.PressKey("x");
    ASSERT_TRUE(wait_for(text::kPrompt)) << "no prompt";
    run.TypeText(version.password);
    run.PressKey("Return");
    ASSERT_TRUE(wait_for("C:\\>")) << "no shell after the password of its directory";
    run.TypeText("exit");
    run.PressKey("Return");
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, DosboxXTalvbootTest,
                         ::testing::Values(DosVersion{"Dos622", "VER SET 6 22", kOtherPassword},
                                           DosVersion{"Dos210", "VER SET 2 10", kTalvergPassword}),
                         [](const auto& test) { return std::string(test.param.name); });

// The shell starts only on the word that the real decision leaves in the resident part's
// memory, not on an exit code of 0, which a program that DOS read only in part can give too.
// On DOS 2 the resident part runs C:\TALVERG\TALVBOOT.EXE as its decision, whichever copy it is
// itself: there a program stands that only ends with 0.
TEST(DosboxXTalvbootWordTest, AnEndWithZeroAloneStartsNoShell) {
  DosboxXOptions options{
      .programs = {DosProgram("CALIBRAT"), DosProgram("TALVBOOT"), DosProgram("EXITCODE")},
      .commands = {"CALIBRAT", "MD TALVERG", "COPY EXITCODE.EXE TALVERG\\TALVBOOT.EXE",
                   "VER SET 2 10", "TALVBOOT Z:\\COMMAND.COM"}};
  DosboxXRun run(std::move(options));
  const auto glyphs = Calibrate(run);
  ASSERT_TRUE(glyphs) << "no calibration screen";
  const auto stopped = WaitForText(
      run, *glyphs,
      [](const TextScreen& s) { return Shows(s, "TALVBOOT cannot let this PC start:"); }, 60s);
  ASSERT_TRUE(stopped) << "no stop";
  EXPECT_TRUE(Shows(*stopped, "TALVBOOT.EXE did not run as it should"));
  run.TypeText("exit");
  run.PressKey("Return");
  EXPECT_FALSE(run.WaitForEnd(3s)) << "the boot went on";
}

}  // namespace
}  // namespace dosbox
