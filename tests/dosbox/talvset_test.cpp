// TALVSET.EXE in DOSBox: a password set in an empty installation, typed at its screens or
// given by a script on standard input, in the one format that both PCs' programs read; and a
// file from the terminal PC's TALVSET that opens the DOS TALVGATE.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/harness/emulators/dosbox_run.h"
#include "tests/harness/process/child_process.h"
#include "tests/harness/terminals/tmux_terminal.h"
#include "tests/support/dos/dos_installation.h"
#include "tests/support/dos/run_helpers.h"

namespace dosbox {

using namespace harness;
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
namespace text = screen_text;

std::optional<TextScreen> WaitFor(DosboxRun& run, const GlyphTable& glyphs,
                                  std::string_view wanted) {
  return WaitForText(run, glyphs, [wanted](const TextScreen& s) { return Shows(s, wanted); });
}

// The file TALVSET wrote is the one the tests' own writer makes, and the host build's
// reader finds the password in it.
void ExpectPasswordFileHolds(const DosboxRun& run, const std::string& password) {
  const auto file = DriveFile(run, "PASSWORD.SCR");
  ASSERT_TRUE(file) << "no PASSWORD.SCR";
  EXPECT_EQ(*file, PasswordFile(password));
  EXPECT_EQ(StoredPassword(*file), password);
}

TEST(TalvsetTest, SetsThePasswordTypedAtItsScreens) {
  const std::string password = "Tr1cky pass";
  DosboxRun run({.programs = Installation(),
                 .commands = {"CALIBRAT", "TALVSET", StackUseCommand("TALVSET")}});
  const auto glyphs = Calibrate(run);
  ASSERT_TRUE(glyphs);
  for (const char* question : {"Enter the new password.", "Enter the new password once more."}) {
    const auto asked = WaitFor(run, *glyphs, question);
    ASSERT_TRUE(asked) << "not asked: " << question;
    run.TypeText(password);
    run.PressKey("Return");
  }
  EXPECT_TRUE(WaitFor(run, *glyphs, "PASSWORD SET."));
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.ErrorLevel(1), 0);
  ExpectPasswordFileHolds(run, password);
  ExpectStackToSpare(run, "TALVSET");
}

TEST(TalvsetTest, SetsThePasswordThatAScriptGivesOnStandardInput) {
  const std::string password = "from a script";
  DosboxRun run({.files = {{"PW.TXT", password + "\r\n"}},
                 .programs = Installation(),
                 .commands = {"TALVSET < PW.TXT > REPORT.TXT"}});
  ASSERT_TRUE(run.WaitForEnd(45s));
  EXPECT_EQ(run.ErrorLevel(0), 0);
  ExpectPasswordFileHolds(run, password);
  // What it did stays in the script's output once the screen has gone.
  EXPECT_EQ(DriveFile(run, "REPORT.TXT"),
            "PASSWORD SET.\r\nTALVGATE now asks for the new password.\r\n");
}

// DOSBox keeps no read-only mark on its drive: the host file's mode protects it, and DOSBox
// refuses to open it for writing, though it would delete and rename it.
TEST(TalvsetTest, LeavesAReadOnlyPasswordFileAlone) {
  const std::string before = PasswordFile("kept");
  DosboxRun run({.files = {{"PASSWORD.SCR", before}, {"PW.TXT", "kept\r\nnew one\r\n"}},
                 .read_only = {"PASSWORD.SCR"},
                 .programs = Installation(),
                 .commands = {"TALVSET < PW.TXT > REPORT.TXT"}});
  ASSERT_TRUE(run.WaitForEnd(45s));
  EXPECT_EQ(run.ErrorLevel(0), 3);
  EXPECT_EQ(DriveFile(run, "PASSWORD.SCR"), before);
  EXPECT_EQ(DriveFile(run, "PASSWORD.NEW"), std::nullopt);
}

#ifdef TALV_TERMINAL_TALVSET
// The terminal PC's TALVSET, headless (no terminal at all) with the script on standard input,
// in a directory of its own; the PASSWORD.SCR it leaves there.
std::optional<std::string> TerminalTalvset(const std::string& script) {
  char pattern[] = "/tmp/talv-terminal-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return std::nullopt;
  const fs::path dir = pattern;
  std::ofstream(dir / "PW.TXT", std::ios::binary) << script;
  const auto ran = RunTool({"setsid", "-w", "sh", "-c", "cd \"$1\" && exec \"$2\" < PW.TXT", "sh",
                            dir.string(), TALV_TERMINAL_TALVSET},
                           {}, 45s);
  std::optional<std::string> file;
  if (ran) {
    std::ifstream in(dir / "PASSWORD.SCR", std::ios::binary);
    if (in) file = std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return file;
}

// The file the DOS TALVSET writes from a script, in a directory of the terminal PC's
// installation, where its TALVGATE is started in a terminal.
TEST(TalvsetTest, FileOfTheDosTalvsetOpensTheTerminalTalvgate) {
  const std::string password = "Dos 2 host";
  DosboxRun run({.files = {{"PW.TXT", password + "\r\n"}},
                 .programs = Installation(),
                 .commands = {"TALVSET < PW.TXT > REPORT.TXT"}});
  ASSERT_TRUE(run.WaitForEnd(45s));
  ASSERT_EQ(run.ErrorLevel(0), 0);
  const auto file = DriveFile(run, "PASSWORD.SCR");
  ASSERT_TRUE(file) << "the DOS TALVSET wrote no PASSWORD.SCR";

  char pattern[] = "/tmp/talv-terminal-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  fs::copy_file(TALV_TERMINAL_TALVGATE, dir / "TALVGATE.EXE");
  fs::copy_file(TALV_TERMINAL_TALVSET, dir / "TALVSET.EXE");
  std::ofstream(dir / "KLAMPO.EXE") << "present";
  std::ofstream(dir / "PASSWORD.SCR", std::ios::binary) << *file;
  {
    harness::TmuxTerminal lock(dir, "./TALVGATE.EXE");
    EXPECT_TRUE(lock.WaitFor("This System is  LOCKED!")) << lock.CaptureText();
    lock.SendKey("Space");
    EXPECT_TRUE(lock.WaitFor("Enter your password", 45s)) << lock.CaptureText();
    lock.TypeLine(password);
    EXPECT_TRUE(lock.WaitFor("ACCESS PERMITTED.")) << lock.CaptureText();
    EXPECT_EQ(lock.WaitForExit(), 0);
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

TEST(TalvsetTest, FileOfTheTerminalTalvsetOpensTheDosTalvgate) {
  const std::string password = "Same 4mat";
  const auto file = TerminalTalvset(password + "\n");
  ASSERT_TRUE(file) << "the terminal PC's TALVSET wrote no PASSWORD.SCR";
  DosboxRun run({.files = {{"PASSWORD.SCR", *file}},
                 .programs = Installation(),
                 .commands = {"CALIBRAT", "TALVGATE"}});
  const auto glyphs = Calibrate(run);
  ASSERT_TRUE(glyphs);
  ASSERT_TRUE(WaitFor(run, *glyphs, text::kLocked));
  run.PressKey("space");
  ASSERT_TRUE(WaitForText(
      run, *glyphs, [](const TextScreen& s) { return Shows(s, text::kPrompt); }, 24s));
  run.TypeText(password);
  run.PressKey("Return");
  ASSERT_TRUE(WaitFor(run, *glyphs, text::kPermitted));
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.ErrorLevel(1), 0);
  EXPECT_EQ(DriveFile(run, "PASSWORD.SCR"), *file);
}
#endif

}  // namespace
}  // namespace dosbox
