// TALVSHOW as installed, in a real terminal: the title, the information screen, and TALVSET in
// its place with the keys typed meanwhile.
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/installed_copy.h"
#include "tests/e2e/pane_symbols.h"
#include "tests/harness/terminals/tmux_terminal.h"

namespace e2e {

using namespace harness;
namespace {

using namespace std::chrono_literals;

// What a terminal would print of the bytes: the control sequences and shift codes taken out.
std::string PrintedText(const std::string& output) {
  static const std::regex kControl("\x1b\\[[0-9;?]*[A-Za-z]|\x1b[()][0-9A-Za-z]|[\x0e\x0f]");
  return std::regex_replace(output, kControl, "");
}

// Neither a CGA nor an MDA can show the picture: the big-letter title comes instead.
TEST(TitleTerminalTest, TextTitleThenInformationThenTalvsetWithTheKeyTypedDuringTheShow) {
  for (const char* adapter : {"cga", "mda"}) {
    SCOPED_TRACE(adapter);
    InstalledCopy install;
    install.WritePassword("kept secret");
    // TALVSET then shows a notice that waits for a key: the one typed during the title ends it.
    std::filesystem::permissions(install / "PASSWORD.SCR", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::group_read |
                                                               std::filesystem::perms::others_read);
    TmuxTerminal term(install.dir(),
                      std::string("env TALV_ADAPTER=") + adapter + " ./TALVSHOW.EXE");
    term.RecordOutput(install / "output.txt");
    ASSERT_TRUE(term.WaitFor("Talvergardion Works Ltd.")) << term.CaptureText();
    ASSERT_TRUE(term.WaitFor("\u2550\u2566\u2550 \u2554\u2550\u2557 \u2566")) << term.CaptureText();
    term.SendKey("Space");
    ASSERT_TRUE(term.WaitFor("TALVSET PROGRAM", 15s)) << term.CaptureText();
    EXPECT_NE(term.CaptureText().find("TALVERGARDION, Version 1.5.0"), std::string::npos)
        << term.CaptureText();
    EXPECT_EQ(term.WaitForExit(15s), 3) << term.CaptureText();
    EXPECT_TRUE(term.TerminalRestored());
    // Drawn before TALVSET took the terminal, however briefly it stood there.
    EXPECT_NE(PrintedText(install.ReadFile("output.txt")).find("Please wait loading program..."),
              std::string::npos);
  }
}

// A TALVSET.EXE that the host will not run: refused before the terminal is given up (not a
// program for this machine), or by the exec itself (its interpreter missing). Either way the
// show's own fatal report says why, with DOS's error as the exit code.
TEST(TitleTerminalTest, ATalvsetThatCannotStartGetsTheFatalReport) {
  struct Case {
    const char* what;
    bool loader_missing;  // else: not a program for this machine
    int exit_code;
    const char* message;
  };
  for (const Case& c : {Case{"not a program for this machine", false, 11, "Bad program file"},
                        Case{"its interpreter missing", true, 2, "File not found"}}) {
    SCOPED_TRACE(c.what);
    InstalledCopy install;
    std::string content =
        "\x7f"
        "ELF junk that no loader takes";
    if (c.loader_missing) {
      content = install.ReadFile("TALVSET.EXE");
      const std::size_t loader = content.find("/ld-linux");
      const std::size_t version = content.find(".so.", loader);
      ASSERT_NE(loader, std::string::npos) << "a static TALVSET.EXE";
      ASSERT_NE(version, std::string::npos);
      content[version + 4] = 'X';
    }
    std::ofstream(install / "TALVSET.EXE", std::ios::binary | std::ios::trunc) << content;
    TmuxTerminal term(install.dir(), "env TALV_ADAPTER=cga ./TALVSHOW.EXE");
    ASSERT_TRUE(term.WaitFor(c.message, 20s)) << term.CaptureText();
    EXPECT_NE(term.CaptureText().find("in module TALVSHOW"), std::string::npos)
        << term.CaptureText();
    // A key only once the report has discarded those typed before it.
    std::this_thread::sleep_for(1500ms);
    term.SendKey("Space");
    EXPECT_EQ(term.WaitForExit(10s), c.exit_code) << term.CaptureText();
    EXPECT_TRUE(term.TerminalRestored());
  }
}

// Stopped (as a shell stops a job) and continued (fg) while the title picture shows, TALVSHOW
// draws the picture again over whatever the terminal showed meanwhile, not a blank screen.
TEST(TitleTerminalTest, ThePictureIsDrawnAgainWhenTheShowContinues) {
  InstalledCopy install;
  TmuxTerminal term(install.dir(), "./TALVSHOW.EXE 2>err.txt");
  auto picture_shown = [&] { return BlocksIn(term.Capture()).rows.size() >= 20; };
  ASSERT_TRUE(WaitUntil(picture_shown)) << term.CaptureText();
  const std::optional<int> pid = term.ProgramPid();
  ASSERT_TRUE(pid);
  const std::string process = std::to_string(*pid);
  RunCommand("kill -STOP " + process);
  ASSERT_TRUE(WaitUntil([&] { return RunCommand("ps -o stat= -p " + process).starts_with("T"); }));
  // What a shell would have written meanwhile.
  RunCommand("printf '\\033[H\\033[2Jstopped' > " + term.Format("#{pane_tty}"));
  ASSERT_TRUE(term.WaitFor("stopped")) << term.CaptureText();
  EXPECT_TRUE(BlocksIn(term.Capture()).rows.empty()) << term.CaptureText();

  RunCommand("kill -CONT " + process);
  ASSERT_TRUE(WaitUntil(picture_shown)) << term.CaptureText();
  EXPECT_EQ(term.CaptureText().find("stopped"), std::string::npos);
  EXPECT_EQ(install.ReadFile("err.txt"), "");
}

}  // namespace
}  // namespace e2e
