// TALVSHOW as installed, in a real terminal: the title, the information screen, and TALVSET in
// its place with the keys typed meanwhile.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/installation.h"
#include "tests/e2e/pane_symbols.h"
#include "tests/e2e/tmux_terminal.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Neither a CGA nor an MDA can show the picture: the big-letter title comes instead.
TEST(TitleTerminalTest, TextTitleThenInformationThenTalvsetWithTheKeyTypedDuringTheShow) {
  for (const char* adapter : {"cga", "mda"}) {
    SCOPED_TRACE(adapter);
    Installation install;
    install.WritePassword("kept secret");
    // TALVSET then shows a notice that waits for a key: the one typed during the title ends it.
    std::filesystem::permissions(install / "PASSWORD.SCR", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::group_read |
                                                               std::filesystem::perms::others_read);
    TmuxTerminal term(install.dir(),
                      std::string("env TALV_ADAPTER=") + adapter + " ./TALVSHOW.EXE");
    ASSERT_TRUE(term.WaitFor("Talvergardion Works Ltd.")) << term.CaptureText();
    ASSERT_TRUE(term.WaitFor("\u2550\u2566\u2550 \u2554\u2550\u2557 \u2566")) << term.CaptureText();
    term.SendKey("Space");
    ASSERT_TRUE(term.WaitFor("TALVSET PROGRAM", 15s)) << term.CaptureText();
    EXPECT_NE(term.CaptureText().find("TALVERGARDION, Version 1.5.0"), std::string::npos)
        << term.CaptureText();
    EXPECT_EQ(term.WaitForExit(15s), 3) << term.CaptureText();
    EXPECT_TRUE(term.TerminalRestored());
  }
}

// A VGA shows the picture; on a terminal without pictures it is drawn in block symbols, and the
// text screens after it come back whole.
TEST(TitleTerminalTest, PictureInSymbolsThenTheTextScreensWhole) {
  Installation install;
  install.Remove("PASSWORD.SCR");
  TmuxTerminal term(install.dir(), "env TALV_GRAPHICS=symbols ./TALVSHOW.EXE", 100, 30);
  ASSERT_TRUE(WaitUntil([&] { return BlocksIn(term.Capture()).rows.size() >= 15; }))
      << term.CaptureText();
  EXPECT_EQ(term.CaptureText().find("Talvergardion"), std::string::npos) << term.CaptureText();
  ASSERT_TRUE(term.WaitFor("TALVSET PROGRAM", 15s)) << term.CaptureText();
  ASSERT_TRUE(term.WaitFor("Enter the new password.", 15s)) << term.CaptureText();
  EXPECT_TRUE(BlocksIn(term.Capture()).rows.empty()) << term.CaptureText();
  term.TypeLine("");
  ASSERT_TRUE(term.WaitFor("Enter the new password once more.")) << term.CaptureText();
  term.TypeLine("");
  EXPECT_EQ(term.WaitForExit(15s), 0) << term.CaptureText();
  EXPECT_TRUE(term.TerminalRestored());
}

// The library missing, the show ends at once and starts nothing.
TEST(TitleTerminalTest, WithoutItsPictureLibraryTheShowEndsWithZero) {
  Installation install;
  install.Remove("TALVSHOW.PCL");
  TmuxTerminal term(install.dir(), "./TALVSHOW.EXE");
  EXPECT_EQ(term.WaitForExit(5s), 0) << term.CaptureText();
  EXPECT_EQ(term.CaptureText().find("Enter the new password"), std::string::npos);
  EXPECT_TRUE(term.TerminalRestored());
}

}  // namespace
}  // namespace e2e
