// The terminal PC's display in a real terminal: a graphics frame drawn in block symbols past
// ncurses, text that comes back whole after it, both following the terminal's size, and the
// attributes of a monochrome display.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/installed_copy.h"
#include "tests/e2e/pane_symbols.h"
#include "tests/harness/terminals/tmux_terminal.h"

namespace e2e {

using namespace harness;
namespace {

using namespace std::chrono_literals;

std::vector<int> Range(int first, int end) {
  std::vector<int> rows;
  for (int row = first; row < end; ++row) rows.push_back(row);
  return rows;
}

// Each stripe of the frame has an edge inside a cell in every row, so block elements show
// where the picture is: the rows it covers, and no further than its columns.
bool ShowsThePictureIn(TmuxTerminal& term, int top, int left, int columns, int rows) {
  const Blocks blocks = BlocksIn(term.Capture());
  return blocks.rows == Range(top, top + rows) && blocks.first_column >= left &&
         blocks.last_column < left + columns;
}

TEST(TerminalDisplayTest, AFrameIsDrawnInBlockSymbolsAndTextComesBackWhole) {
  InstalledCopy install;
  TmuxTerminal term(install.dir(), std::string(TALV_GRAPHICS_FRAME) + " 2>err.txt", 100, 30);
  // 100 by 30 cells of unknown size: 80 by 30 of them are 4:3, from column 10.
  ASSERT_TRUE(WaitUntil([&] { return ShowsThePictureIn(term, 0, 10, 80, 30); }))
      << term.CaptureText();
  EXPECT_EQ(term.Format("#{cursor_flag}"), "0");

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    term.SendText("t");
    ASSERT_TRUE(term.WaitFor("TEXT AGAIN")) << term.CaptureText();
    // ncurses painted everything again: nothing of the picture is left, and the text and the
    // cursor are where the centred 80 by 25 screen puts them.
    const std::vector<std::string> pane = term.Capture();
    EXPECT_TRUE(BlocksIn(pane).rows.empty()) << term.CaptureText();
    ASSERT_GT(pane.size(), 13u);
    EXPECT_EQ(pane[13].find("TEXT AGAIN"), 45u) << pane[13];
    EXPECT_EQ(term.Format("#{cursor_x},#{cursor_y} #{cursor_flag}"), "45,14 1");

    term.SendText("g");
    ASSERT_TRUE(WaitUntil([&] { return ShowsThePictureIn(term, 0, 10, 80, 30); }))
        << term.CaptureText();
    EXPECT_EQ(term.CaptureText().find("TEXT AGAIN"), std::string::npos);
    EXPECT_EQ(term.Format("#{cursor_flag}"), "0");
  }

  // Narrower than 4:3: the picture keeps its shape, 60 by 23 cells, centred from row 8.
  term.Resize(60, 40);
  ASSERT_TRUE(WaitUntil([&] { return ShowsThePictureIn(term, 8, 0, 60, 23); }))
      << term.CaptureText();
  term.Resize(100, 30);
  ASSERT_TRUE(WaitUntil([&] { return ShowsThePictureIn(term, 0, 10, 80, 30); }))
      << term.CaptureText();
  term.SendText("t");
  ASSERT_TRUE(term.WaitFor("TEXT AGAIN")) << term.CaptureText();
  EXPECT_TRUE(BlocksIn(term.Capture()).rows.empty()) << term.CaptureText();
  EXPECT_EQ(term.Format("#{cursor_x},#{cursor_y} #{cursor_flag}"), "45,14 1");

  term.SendText("q");
  EXPECT_EQ(term.WaitForExit(), 0);
  EXPECT_TRUE(term.TerminalRestored());
  EXPECT_EQ(install.ReadFile("err.txt"), "");
}

TEST(TerminalDisplayTest, MonochromeTextShowsTheDisplaysAttributes) {
  InstalledCopy install;
  TmuxTerminal term(install.dir(), TALV_GRAPHICS_FRAME, 100, 30);
  term.SendText("m");
  ASSERT_TRUE(term.WaitFor("UNDERLINED")) << term.CaptureText();
  EXPECT_EQ(term.CaptureText().find("HIDDEN"), std::string::npos) << term.CaptureText();

  // Rows 5 to 9 of the screen are rows 6 to 10 of the pane.
  const std::vector<std::string> pane = term.CaptureWithAttributes();
  ASSERT_GT(pane.size(), 10u);
  EXPECT_NE(pane[6].find("\x1b[4mUNDERLINED"), std::string::npos) << pane[6];
  EXPECT_NE(pane[8].find("\x1b[7mREVERSE"), std::string::npos) << pane[8];
  EXPECT_EQ(pane[10].find("\x1b[4m"), std::string::npos) << pane[10];
  EXPECT_EQ(pane[10].find("\x1b[7m"), std::string::npos) << pane[10];
  // Bright is white (colour 231 of the 256) where normal text is light grey.
  EXPECT_NE(pane[7].find("\x1b[38;5;231mBRIGHT"), std::string::npos) << pane[7];
  EXPECT_EQ(pane[10].find("231"), std::string::npos) << pane[10];
  term.SendText("q");
  EXPECT_EQ(term.WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
