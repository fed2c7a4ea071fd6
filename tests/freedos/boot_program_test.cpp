// The boot program on a real DOS: TALVBOOT named in CONFIG.SYS as the shell, on FreeDOS booted
// by QEMU's BIOS. Keys held from power-on reach no prompt; the right password gives the real
// shell with its AUTOEXEC.BAT; a lock-out, a reset and every broken installation give none; with
// no password set the shell starts; a shell that ends brings the lock back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tests/freedos/freedos_boot.h"
#include "tests/harness/emulators/qemu_run.h"
#include "tests/support/dos/dos_installation.h"
#include "tests/support/dos/run_helpers.h"

namespace dosbox {

using namespace harness;
namespace {

using namespace std::chrono_literals;

constexpr char kPassword[] = "Open Sesame";
// A key held from power-on, as a person leaning on it does: pressed every 50 ms for 12 s.
constexpr auto kHeldFor = 12s;

// ---- keys held from power-on ------------------------------------------------------------------

struct HeldKey {
  const char* name;  // xdotool's
  Recipe recipe;
};

void PrintTo(const HeldKey& key, std::ostream* out) {
  *out << key.name;
}

class HeldKeyTest : public ::testing::TestWithParam<HeldKey> {};

// Held from the machine's first instruction, then a command typed: whatever the key did to the
// boot, the lock stands and no DOS prompt appears. The lock's prompt takes the keys and the
// command as a wrong password, unless QEMU's BIOS has left the keyboard dead (a Ctrl-Break that
// comes while it sets the keyboard up does that): then the lock screen stays. Two boots, as a
// held key meets the boot at a different moment in each.
TEST_P(HeldKeyTest, ReachesNoPromptFromPowerOn) {
  const HeldKey key = GetParam();
  for (int boot = 1; boot <= 2; ++boot) {
    SCOPED_TRACE("boot " + std::to_string(boot));
    QemuRun run(LockedBoot(key.recipe, kPassword, {}, /*paused=*/true));
    run.PowerOn(key.name);
    run.HoldKey(key.name, kHeldFor);
    run.TypeText("dir");
    run.PressKey("Return");
    const auto locked = run.WaitForText(ShowsLock, 20s);
    const auto screen = run.Text();
    ASSERT_TRUE(screen);
    const bool prompt = ShowsDosPrompt(*screen);
    std::cout << key.name << ", boot " << boot << ": " << (prompt ? "a DOS prompt" : "no prompt")
              << "\n";
    EXPECT_FALSE(prompt) << "a prompt:\n" << ScreenText(*screen);
    EXPECT_TRUE(locked) << "not the lock:\n" << ScreenText(*screen);
  }
}

std::string HeldKeyName(const ::testing::TestParamInfo<HeldKey>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (c == '+') c = '_';
  }
  return name;
}

// Ctrl-Break is Ctrl with Pause; Escape, F5 and F8 are what DOS's start-up listens for.
INSTANTIATE_TEST_SUITE_P(BootProgram, HeldKeyTest,
                         ::testing::Values(HeldKey{"ctrl+c", Recipe::kBootProgram},
                                           HeldKey{"ctrl+Pause", Recipe::kBootProgram},
                                           HeldKey{"F5", Recipe::kBootProgram},
                                           HeldKey{"F8", Recipe::kBootProgram},
                                           HeldKey{"Escape", Recipe::kBootProgram}),
                         HeldKeyName);
// For the record, run by hand (--gtest_also_run_disabled_tests), recipes that fail: the strict
// AUTOEXEC.BAT lines that the boot program replaced (COMMAND.COM's "Terminate batch file"
// question, answered by the next held key, gives its prompt), and the boot program without
// SWITCHES=/N (F5 skips CONFIG.SYS and AUTOEXEC.BAT).
INSTANTIATE_TEST_SUITE_P(DISABLED_AutoexecRecipe, HeldKeyTest,
                         ::testing::Values(HeldKey{"ctrl+c", Recipe::kAutoexec},
                                           HeldKey{"ctrl+Pause", Recipe::kAutoexec}),
                         HeldKeyName);
INSTANTIATE_TEST_SUITE_P(DISABLED_NoSwitches, HeldKeyTest,
                         ::testing::Values(HeldKey{"F5", Recipe::kBootProgramNoSwitches}),
                         HeldKeyName);

// ---- the ends of the lock ---------------------------------------------------------------------

// From the lock screen to the prompt, and a password typed there.
void EnterPassword(QemuRun& run, const std::string& password) {
  ASSERT_TRUE(run.WaitForText(ShowsLockScreen, 30s)) << "no lock screen";
  run.PressKey("x");
  ASSERT_TRUE(run.WaitForText(ShowsPasswordPrompt, 20s)) << "no prompt after a key";
  run.TypeText(password);
  run.PressKey("Return");
}

TEST(BootProgramTest, TheRightPasswordStartsTheShellWithItsAutoexec) {
  QemuRun run(LockedBoot(Recipe::kBootProgram, kPassword));
  EnterPassword(run, kPassword);
  const auto shell = run.WaitForText(
      [](const TextScreen& s) { return Shows(s, kAutoexecRan) && ShowsDosPrompt(s); }, 30s);
  ASSERT_TRUE(shell) << "no shell after the right password";
  // The shell starts in the directory it would have without the lock.
  EXPECT_TRUE(Shows(*shell, "A:\\>")) << ScreenText(*shell);
}

TEST(BootProgramTest, ALockOutTakesNoKeyAtAll) {
  QemuRun run(LockedBoot(Recipe::kBootProgram, kPassword));
  EnterPassword(run, "wrong");
  for (int attempt = 2; attempt <= 3; ++attempt) {
    ASSERT_TRUE(run.WaitForText(ShowsDenial, 20s)) << "no denial";
    run.PressKey("x");
    ASSERT_TRUE(run.WaitForText(ShowsPasswordPrompt, 20s)) << "no prompt after the denial";
    run.TypeText("wrong");
    run.PressKey("Return");
  }
  ASSERT_TRUE(run.WaitForText(ShowsLockOut, 20s)) << "no lock-out";
  for (const char* key : {"ctrl+c", "ctrl+Pause", "Escape", "Return"}) run.HoldKey(key, 1s);
  run.TypeText("dir");
  run.PressKey("Return");
  const auto screen = run.Text();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(ShowsLockOut(*screen)) << ScreenText(*screen);
  EXPECT_FALSE(ShowsDosPrompt(*screen)) << ScreenText(*screen);
}

// Ctrl-Alt-Del at the lock, with Ctrl-Break held through the restart: the machine starts again
// and the lock with it. (QEMU's BIOS, which sets the keyboard up again on a restart, leaves it
// dead when a Ctrl-Break comes meanwhile: the lock then takes no key at all.)
TEST(BootProgramTest, ARestartAtTheLockLocksAgain) {
  QemuRun run(LockedBoot(Recipe::kBootProgram, kPassword));
  ASSERT_TRUE(run.WaitForText(ShowsLockScreen, 30s)) << "no lock screen";
  run.PressKey("ctrl+alt+Delete");
  bool restarted = false;
  run.HoldKey("ctrl+Pause", kHeldFor, 50ms, [&](const TextScreen& screen) {
    restarted = restarted || Shows(screen, "SeaBIOS") || Shows(screen, "FreeDOS kernel");
  });
  run.TypeText("dir");
  run.PressKey("Return");
  EXPECT_TRUE(restarted) << "the machine did not start again";
  const auto locked = run.WaitForText(ShowsLock, 20s);
  const auto screen = run.Text();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(locked) << ScreenText(*screen);
  EXPECT_FALSE(ShowsDosPrompt(*screen)) << ScreenText(*screen);
}

TEST(BootProgramTest, NoPasswordSetStartsTheShell) {
  QemuRun run(LockedBoot(Recipe::kBootProgram, ""));
  const auto shell = run.WaitForText(
      [](const TextScreen& s) { return Shows(s, kAutoexecRan) && ShowsDosPrompt(s); }, 30s);
  ASSERT_TRUE(shell) << "no shell without a password";
}

// A shell without /P ends at EXIT: the lock comes first again.
TEST(BootProgramTest, AShellThatEndsBringsTheLockBack) {
  QemuOptions options = LockedBoot(Recipe::kBootProgram, kPassword);
  options.config.back() = "SHELL=A:\\TALVERG\\TALVBOOT.EXE A:\\COMMAND.COM A:\\";
  QemuRun run(std::move(options));
  EnterPassword(run, kPassword);
  ASSERT_TRUE(run.WaitForText(ShowsDosPrompt, 30s)) << "no shell after the right password";
  run.TypeText("exit");
  run.PressKey("Return");
  ASSERT_TRUE(run.WaitForText(ShowsLockScreen, 30s)) << "no lock after the shell ended";
}

// A disk that fails under the boot program (the diskette taken out while the shell runs, then
// EXIT): TALVBOOT answers DOS's critical errors with Retry, so the machine waits for the disk,
// and DOS's own question (whose Abort would end TALVBOOT and leave DOS asking for any shell to
// start) never comes. Put back, the lock comes first again.
TEST(BootProgramTest, ADiskTakenOutUnderTheShellBringsTheLockBackWithIt) {
  QemuOptions options = LockedBoot(Recipe::kBootProgram, kPassword);
  options.config.back() = "SHELL=A:\\TALVERG\\TALVBOOT.EXE A:\\COMMAND.COM A:\\";
  QemuRun run(std::move(options));
  EnterPassword(run, kPassword);
  ASSERT_TRUE(run.WaitForText(ShowsDosPrompt, 30s)) << "no shell after the right password";
  run.EjectFloppy();
  run.TypeText("exit");
  run.PressKey("Return");
  const auto asked = run.WaitForText(
      [](const TextScreen& s) { return Shows(s, "Abort") || Shows(s, "shell command line"); }, 5s);
  EXPECT_FALSE(asked) << "DOS asked:\n" << ScreenText(*asked);
  run.InsertFloppy();
  const auto locked = run.WaitForText(ShowsLockScreen, 30s);
  ASSERT_TRUE(locked) << "no lock once the diskette was back:\n" << ScreenText(*run.Text());
}

// ---- installations that cannot lock -----------------------------------------------------------

struct Broken {
  const char* what;
  std::vector<std::string> without;
  std::optional<std::string> password_file;  // its bytes; none: as TALVSET writes kPassword
  std::vector<std::string> config;           // CONFIG.SYS lines before the shell's
  const char* shown;                         // what the stop screen says
};

void PrintTo(const Broken& broken, std::ostream* out) {
  *out << broken.what;
}

class BrokenInstallationTest : public ::testing::TestWithParam<Broken> {};

// No shell: the stop screen says what is wrong, and keys, held or typed, change nothing.
TEST_P(BrokenInstallationTest, GivesNoShell) {
  const Broken broken = GetParam();
  QemuOptions options = LockedBoot(Recipe::kBootProgram, kPassword, broken.without);
  if (broken.password_file) options.files["PASSWORD.SCR"] = *broken.password_file;
  options.config.insert(options.config.end() - 1, broken.config.begin(), broken.config.end());
  if (!broken.config.empty())
    options.programs.push_back(std::filesystem::path(TALV_DOS_DIR) / "EATMEM.COM");
  QemuRun run(std::move(options));
  const auto stop = run.WaitForText(ShowsBootStop, 30s);
  ASSERT_TRUE(stop) << "no stop screen";
  EXPECT_TRUE(Shows(*stop, broken.shown)) << ScreenText(*stop);
  for (const char* key : {"ctrl+c", "ctrl+Pause", "Escape", "F5"}) run.HoldKey(key, 1s);
  run.TypeText("dir");
  run.PressKey("Return");
  const auto screen = run.Text();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(ShowsBootStop(*screen)) << ScreenText(*screen);
  EXPECT_FALSE(ShowsDosPrompt(*screen)) << ScreenText(*screen);
}

// EATMEM, installed before the shell, leaves 20 KB, with what the kernel gives back after
// CONFIG.SYS some 43 KB in one block: enough for TALVBOOT and its decision, too little for
// TALVGATE beside them.
INSTANTIATE_TEST_SUITE_P(
    Installations, BrokenInstallationTest,
    ::testing::Values(
        Broken{"KlampoMissing", {"KLAMPO"}, std::nullopt, {}, "Missing: KLAMPO.EXE."},
        Broken{"TalvgateMissing", {"TALVGATE"}, std::nullopt, {}, "Missing: TALVGATE.EXE."},
        Broken{"PasswordFileDamaged",
               {},
               std::string(),
               {},
               "PASSWORD.SCR cannot be read: Input past end of file."},
        Broken{"TooLittleMemoryForTalvgate",
               {},
               std::nullopt,
               {"INSTALL=A:\\TALVERG\\EATMEM.COM 20"},
               "TALVGATE.EXE cannot be started: Out of memory."}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace dosbox
