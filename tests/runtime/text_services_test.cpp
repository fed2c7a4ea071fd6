// The runtime's text services: the attribute rule, writing with wrap, line ends that scroll
// only from the last row, clearing, the cursor, and the fatal error report.
#include <gtest/gtest.h>

#include <string>

#include "pc/sim/sim_pc.h"
#include "runtime/colours.h"
#include "runtime/runtime.h"

namespace rt {
namespace {

using pc::FarPtr;
using pc::Pc;
using pc::RunResult;
using pc::SimPc;
using pc::TextScreen;

TEST(TextAttributeTest, ColoursBecomeAttributesAsTheRuntimeComputesThem) {
  struct Case {
    std::uint8_t foreground, background, attribute;
  };
  const Case cases[] = {
      {7, 0, 0x07},   {7, 8, 0x07},  // background 8 shows as black
      {14, 1, 0x1E},  {15, 7, 0x7F}, {0, 15, 0x70},
      {16, 0, 0x80},  {30, 4, 0xCE},  // 16 and up blink
      {31, 15, 0xFF}, {23, 9, 0x97},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(colour::Attribute(c.foreground, c.background), c.attribute)
        << int{c.foreground} << " on " << int{c.background};
  }
}

class TextServicesTest : public testing::Test {
 protected:
  TextScreen Screen() { return sim_.Screen(); }
  SimPc sim_;
  Runtime rt_{sim_};
};

TEST_F(TextServicesTest, ClearScreenFillsEveryCellAndHomesTheCursor) {
  rt_.SetColours(14, 1);
  rt_.MoveCursor(10, 10);
  rt_.ClearScreen();
  TextScreen screen = Screen();
  for (std::uint16_t cell : screen.cells) ASSERT_EQ(cell, 0x1E20);
  EXPECT_EQ(screen.cursor_row, 1);
  EXPECT_EQ(screen.cursor_column, 1);
  // The text lives in video memory at B800:0000.
  EXPECT_EQ(sim_.PeekWord(FarPtr{0xB800, 2 * 1999}), 0x1E20);
}

TEST_F(TextServicesTest, WriteUsesTheCurrentColoursAndEveryByteIsAGlyph) {
  rt_.SetColours(7, 0);
  rt_.MoveCursor(3, 5);
  rt_.Write(std::string_view("a\r\n\x07\xCD", 5));
  TextScreen screen = Screen();
  EXPECT_EQ(screen.Text(3, 5, 5), std::string("a\r\n\x07\xCD", 5));
  EXPECT_EQ(screen.Attribute(3, 9), 0x07);
  EXPECT_EQ(screen.cursor_row, 3);
  EXPECT_EQ(screen.cursor_column, 10);
}

// Past the last cell of row 25 the text goes on at its first, and the cursor stays on it: the
// screen never scrolls, and nothing lands below it.
TEST(TextWrapTest, WritingPastColumn80ContinuesOnTheNextRowButNeverBelowRow25) {
  struct Case {
    std::uint8_t row, column;
    const char* text;
    int next_row, next_column;  // where the text's last byte lands
    int cursor_row, cursor_column;
  };
  const Case cases[] = {
      {4, 78, "WRAP", 5, 1, 5, 2},
      {25, 78, "WRAP", 25, 1, 25, 2},
      {25, 71, "0123456789", 25, 80, 25, 1},
      {24, 80, "ABC", 25, 2, 25, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " at " << int{c.row} << "," << int{c.column});
    SimPc sim;
    Runtime rt(sim);
    rt.ClearScreen();
    sim.PokeWord(FarPtr{0xB800, 2 * 2000}, 0x1234);  // the first byte past the screen
    rt.MoveCursor(c.row, c.column);
    rt.Write(c.text);
    const TextScreen screen = sim.Screen();
    const std::string text = c.text;
    EXPECT_EQ(screen.Text(c.row, c.column, 1), text.substr(0, 1));
    EXPECT_EQ(screen.Text(c.next_row, c.next_column, 1), text.substr(text.size() - 1));
    EXPECT_EQ(screen.cursor_row, c.cursor_row);
    EXPECT_EQ(screen.cursor_column, c.cursor_column);
    // As the BIOS keeps it, unclamped: row and column from 0.
    EXPECT_EQ(sim.PeekWord(FarPtr{0x40, 0x50}), (c.cursor_row - 1) << 8 | (c.cursor_column - 1));
    EXPECT_EQ(sim.PeekWord(FarPtr{0xB800, 2 * 2000}), 0x1234) << "nothing written below row 25";
  }
}

TEST_F(TextServicesTest, WriteLineScrollsOnlyFromTheLastRow) {
  rt_.ClearScreen();
  rt_.MoveCursor(1, 1);
  rt_.WriteLine("top");
  rt_.MoveCursor(24, 1);
  rt_.WriteLine("row 24");
  EXPECT_EQ(Screen().Text(1, 1, 3), "top") << "nothing scrolled from row 24";
  EXPECT_EQ(Screen().cursor_row, 25);
  rt_.MoveCursor(25, 70);
  rt_.Write("0123456789");  // to the very last cell: still no scroll
  EXPECT_EQ(Screen().Text(1, 1, 3), "top");
  rt_.SetColours(0, 2);
  rt_.MoveCursor(25, 1);
  rt_.WriteLine("last");
  TextScreen screen = Screen();
  EXPECT_EQ(screen.Text(1, 1, 3), "   ") << "row 2 moved up to row 1";
  EXPECT_EQ(screen.Text(23, 1, 6), "row 24");
  EXPECT_EQ(screen.Text(24, 1, 4), "last");
  EXPECT_EQ(screen.Text(25, 1, 80), std::string(80, ' '));
  EXPECT_EQ(screen.Attribute(25, 40), 0x20) << "the new row in the current colours";
  EXPECT_EQ(screen.cursor_row, 25);
  EXPECT_EQ(screen.cursor_column, 1);
}

TEST_F(TextServicesTest, ClearRowsClearsOnlyThoseRows) {
  for (int row = 1; row <= 25; ++row) {
    rt_.MoveCursor(static_cast<std::uint8_t>(row), 1);
    rt_.Write("xxxx");
  }
  rt_.SetColours(15, 4);
  rt_.ClearRows(10, 12);
  TextScreen screen = Screen();
  EXPECT_EQ(screen.Text(9, 1, 4), "xxxx");
  EXPECT_EQ(screen.Text(10, 1, 4), "    ");
  EXPECT_EQ(screen.Text(12, 1, 4), "    ");
  EXPECT_EQ(screen.Attribute(11, 80), 0x4F);
  EXPECT_EQ(screen.Text(13, 1, 4), "xxxx");
  EXPECT_EQ(screen.cursor_row, 10);
  EXPECT_EQ(screen.cursor_column, 1);
}

TEST_F(TextServicesTest, CursorIsKeptInTheBiosDataArea) {
  rt_.MoveCursor(25, 80);
  EXPECT_EQ(sim_.PeekWord(FarPtr{0x40, 0x50}), 0x184F);
  // Hiding and showing the cursor changes its hidden bit only, not its lines (6-7).
  rt_.ShowCursor(false);
  EXPECT_FALSE(Screen().cursor_visible);
  EXPECT_EQ(sim_.PeekWord(FarPtr{0x40, 0x60}), 0x2607);
  rt_.ShowCursor(true);
  EXPECT_TRUE(Screen().cursor_visible);
  EXPECT_EQ(sim_.PeekWord(FarPtr{0x40, 0x60}), 0x0607);
}

TEST(FatalErrorTest, ReportsAtTheCursorAndEndsAfterAKey) {
  SimPc sim;
  sim.PressKey(2, pc::keys::kEnter);
  std::string during;
  sim.At(1, [&](SimPc& s) { during = s.Screen().Text(4, 1, 31); });
  RunResult result = sim.Run([](Pc& pc) {
    Runtime rt(pc);
    rt.MoveCursor(3, 1);
    rt.FatalError("Input past end of file", "TALVGATE", FarPtr{0x1F2A, 0x00AB}, 62);
  });
  EXPECT_EQ(result.kind, RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 62);
  EXPECT_GE(result.seconds, 2);
  TextScreen screen = sim.Screen();
  EXPECT_EQ(screen.Text(3, 1, 62),
            "Input past end of file in module TALVGATE at address 1F2A:00AB");
  EXPECT_EQ(during, "Hit any key to return to system");
  EXPECT_EQ(screen.cursor_row, 5);
  // Standard error is the host's, not the console: the report goes there too.
  EXPECT_EQ(sim.StandardErrorText(),
            "Input past end of file in module TALVGATE at address 1F2A:00AB\r\n");
}

TEST(FatalErrorTest, WithoutAKeyTheRunStallsInTheReport) {
  SimPc sim;
  RunResult result = sim.Run(
      [](Pc& pc) {
        Runtime rt(pc);
        rt.FatalError("File not found", "TALVSHOW", FarPtr{0, 0x10}, 2);
      },
      5);
  EXPECT_EQ(result.kind, RunResult::Kind::kStalled);
  EXPECT_EQ(sim.Screen().Text(1, 1, 54), "File not found in module TALVSHOW at address 0000:0010");
}

TEST(TextScreenTest, Utf8FormShowsCodePage437Glyphs) {
  SimPc sim;
  Runtime rt(sim);
  rt.ClearScreen();
  rt.Write("\xC9\xCD\xBB A");
  std::string text = sim.Screen().ToUtf8();
  EXPECT_EQ(text.substr(0, text.find('\n')), "╔═╗ A" + std::string(75, ' '));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
}

// The keyboard through interrupt 16h: a key without a character gives 0 and its scan code;
// E0h is the grey keys' mark only beside a scan code, with none it is the character typed.
TEST(KeyboardReadTest, KeysBecomeTheirKeyCodes) {
  SimPc sim;
  Runtime rt(sim);
  sim.KeyStroke(pc::keys::kF1);
  sim.KeyStroke(pc::Key{0x48, 0xE0});  // the grey cursor-up key
  sim.KeyStroke(pc::keys::kEnter);
  sim.KeyStroke(pc::Key{0x00, 0xE1});  // a character typed with Alt and the keypad
  sim.KeyStroke(pc::Key{0x00, 0xE0});  // alpha, typed the same way
  std::string read;
  for (pc::KeyCode key = rt.ReadKeyNoWait(); !key.IsEmpty(); key = rt.ReadKeyNoWait()) {
    read += key.view();
  }
  EXPECT_EQ(read, std::string("\0\x3B\0\x48\r\xE1\xE0", 7));
}

}  // namespace
}  // namespace rt
