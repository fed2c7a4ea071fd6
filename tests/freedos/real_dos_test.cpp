// The programs on a real DOS, FreeDOS booted by QEMU's BIOS with its own COMMAND.COM: the lock
// flow's scenarios, TALVSET writing the password from a redirected file (no SHARE loaded),
// TALVSHOW's picture on QEMU's VGA pixel for pixel, and the memory that the boot program keeps
// under the shell.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <regex>
#include <string>

#include "tests/freedos/freedos_boot.h"
#include "tests/harness/emulators/qemu_run.h"
#include "tests/support/dos/dos_installation.h"
#include "tests/support/dos/emulator_lock_driver.h"
#include "tests/support/dos/run_helpers.h"
#include "tests/support/dos/title_expectations.h"
#include "tests/support/lock_flow/lock_scenario_run.h"
#include "tests/talvshow/title_installation.h"

namespace dosbox {

using namespace harness;
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
namespace text = screen_text;

constexpr char kPassword[] = "Open Sesame";

std::filesystem::path ComProgram(const std::string& name) {
  return fs::path(TALV_DOS_DIR) / (name + ".COM");
}

bool Showing(QemuRun& run, std::string_view wanted) {
  return run.WaitForText([wanted](const TextScreen& s) { return Shows(s, wanted); }, 30s)
      .has_value();
}

// The lock flow's scenarios, as on every machine.
class FreedosLockFlowTest : public ::testing::TestWithParam<talv::testing::LockScenario> {};

TEST_P(FreedosLockFlowTest, RunsAsAUserMeetsIt) {
  EmulatorLockDriver driver([](LockRunDrive drive) {
    return std::make_unique<QemuRun>(QemuOptions{.files = std::move(drive.files),
                                                 .programs = std::move(drive.programs),
                                                 .commands = std::move(drive.commands)});
  });
  talv::testing::RunLockScenario(GetParam(), driver);
}

INSTANTIATE_TEST_SUITE_P(LockFlow, FreedosLockFlowTest,
                         ::testing::ValuesIn(talv::testing::LockScenarios()),
                         talv::testing::LockScenarioName);

// A script's TALVSET on a DOS without SHARE: the lock file's deny-all opening is refused by
// nobody, and the password is written whole.
TEST(RealDosTest, TalvsetSetsThePasswordFromARedirectedFile) {
  QemuRun run({.files = {{"NEW.TXT", std::string(kPassword) + "\r\n"}},
               .programs = {DosProgram("TALVSET")},
               .commands = {"TALVSET < NEW.TXT > OUT.TXT"}});
  ASSERT_TRUE(run.WaitForEnd(60s)) << "TALVSET did not end";
  EXPECT_EQ(run.ErrorLevel(0), 0) << run.DriveFile("OUT.TXT").value_or("(no OUT.TXT)");
  const auto written = run.DriveFile("PASSWORD.SCR");
  ASSERT_TRUE(written) << "no PASSWORD.SCR";
  EXPECT_EQ(StoredPassword(*written), kPassword);
}

TEST(RealDosTest, TalvshowDrawsItsPictureOnTheVga) {
  QemuRun run({.files = {{"TALVSHOW.PCL", talv::testing::BuiltPictureLibrary()}},
               .programs = {DosProgram("TALVSHOW"), DosProgram("TALVSET")},
               .commands = {"TALVSHOW"},
               .power_off = false});
  const std::vector<std::uint8_t> expected = ExpectedPicture();
  int wrong = -1;
  // QEMU's VGA gives the EGA's levels through its 6-bit colour registers: AAh shows as A8h.
  const auto shown = run.WaitForScreen(
      [&](const RgbImage& shot) {
        if (IsPictureMode(shot)) wrong = WrongPixels(shot, expected, /*tolerance=*/4);
        return wrong == 0;
      },
      45s);
  ASSERT_TRUE(shown) << (wrong < 0 ? "no 640x350 screen"
                                   : std::to_string(wrong) + " pixels differ at the last look");
}

// TALVSET runs beside TALVSHOW: with too little memory for the two the report comes at once,
// before the show. EATMEM leaves FreeDOS's COMMAND.COM some 98 KB for them.
TEST(RealDosTest, TalvshowWithoutRoomForTalvsetStopsAtOnce) {
  QemuOptions options{.files = {{"TALVSHOW.PCL", talv::testing::BuiltPictureLibrary()}},
                      .programs = {DosProgram("TALVSHOW"), DosProgram("TALVSET"),
                                   ComProgram("EATMEM"), ComProgram("MEMFREE")},
                      .commands = {"MEMFREE", "TALVSHOW"},
                      .power_off = false};
  options.config.insert(options.config.end() - 1, "INSTALL=A:\\TALVERG\\EATMEM.COM 152");
  QemuRun run(std::move(options));
  const auto report = run.WaitForText(
      [](const TextScreen& s) { return Shows(s, "Out of memory in module TALVSHOW at address"); },
      10s);
  ASSERT_TRUE(report) << "no report at once";
  EXPECT_FALSE(run.VideoMode() == 0x10) << "the picture was shown first";
  if (const auto at = Find(*report, "MEMFREE ")) {
    std::cout << "TALVSHOW refused at once with " << report->Text(at->first, at->second + 8, 8)
              << " bytes free\n";
  }
}

// The largest free block at the prompt, without the boot program and with it (no password set,
// so that its shell starts at once).
TEST(RealDosTest, TheBootProgramKeepsAtMostFourKilobytesUnderTheShell) {
  const auto free_at_prompt = [](bool boot_program) -> std::optional<long> {
    QemuOptions options = LockedBoot(Recipe::kBootProgram, "");
    if (!boot_program) options.config.back() = "SHELL=A:\\COMMAND.COM A:\\ /E:512 /P";
    options.autoexec.clear();
    options.commands = {"MEMFREE > MEMFREE.TXT"};
    options.power_off = true;
    options.programs.push_back(ComProgram("MEMFREE"));
    QemuRun run(std::move(options));
    if (!run.WaitForEnd(60s)) return std::nullopt;
    const auto line = run.DriveFile("MEMFREE.TXT");
    if (!line || line->rfind("MEMFREE ", 0) != 0) return std::nullopt;
    return std::stol(line->substr(8));
  };
  const auto without = free_at_prompt(false);
  const auto with = free_at_prompt(true);
  ASSERT_TRUE(without && with) << "MEMFREE did not report";
  std::cout << "largest free block at the prompt: " << *without << " bytes without TALVBOOT, "
            << *with << " with it (" << *without - *with << " less)\n";
  EXPECT_LE(*without - *with, 4096);
  EXPECT_GT(*without - *with, 0) << "the resident part keeps nothing?";
}

// The decision's stack, measured as STACKUSE measures every program's: named as the shell after
// TALVBOOT, it is loaded where the decision ran, once TALVGATE has let the boot through, and
// shows how much of the stack that the decision's start-up painted was written.
TEST(RealDosTest, TheBootProgramsDecisionLeavesAQuarterOfItsStack) {
  QemuOptions options = LockedBoot(Recipe::kBootProgram, kPassword);
  options.config.back() = "SHELL=A:\\TALVERG\\TALVBOOT.EXE A:\\TALVERG\\STACKUSE.EXE " +
                          StackUseArguments("TALVBOOT") + " K";
  options.programs.push_back(DosProgram("STACKUSE"));
  QemuRun run(std::move(options));
  ASSERT_TRUE(Showing(run, text::kLocked));
  run.PressKey("x");
  ASSERT_TRUE(Showing(run, text::kPrompt));
  run.TypeText(kPassword);
  run.PressKey("Return");
  // STACKUSE's line, the first of the screen that holds only digits; it waits for a key, so
  // that a slow look at the screen still finds the line, then the shell that it is ends and the
  // lock comes again.
  std::optional<int> used;
  run.WaitForText(
      [&](const TextScreen& s) {
        for (int row = 0; row < TextScreen::kRows && !used; ++row) {
          static const std::regex digits(R"(^(\d+) *$)");
          std::smatch match;
          const std::string line = s.Text(row);
          if (std::regex_match(line, match, digits)) used = std::stoi(match[1]);
        }
        return used.has_value();
      },
      30s);
  ExpectStackToSpare(used, "TALVBOOT");
}

}  // namespace
}  // namespace dosbox
