// The big-letter writer on the simulated PC: advances, wraps, codes without a glyph, and the
// title's product name as a screen fixture.
#include "talvshow/big_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/screen_checks.h"
#include "tests/support/screen_fixture.h"
#include "title_bench.h"

namespace talv {
namespace {

using testing::AreaHasAttribute;
using testing::MatchesFixture;
using testing::RecordingPc;

constexpr std::uint16_t kWhiteOnBlack = 0x0F;

// What one call left behind. The tests read column as the next letter's start minus one: an A from
// column 1 takes columns 1 to 4, the next letter would start at 5, and 4 is stored.
struct Drawn {
  std::uint16_t column = 0;  // the column variable afterwards
  std::size_t writes = 0;
  pc::TextScreen screen;
};

// Draws on a fresh machine each time. The by-value column is also the variable that DrawBigText
// updates, so the caller's number stays as it was.
Drawn Draw(std::uint16_t row, std::uint16_t column, const std::string& text, std::uint16_t page = 0,
           std::uint16_t attribute = kWhiteOnBlack) {
  RecordingPc sim;
  BigTextWriter writer;
  writer.video = testing::kColourTextVideo;
  Drawn drawn;
  sim.Run([&](pc::Pc& pc) {
    // Drops what was recorded before the drawing, so that the count below starts at zero.
    sim.writes.clear();
    DrawBigText(pc, writer, page, row, column, attribute, text);
  });
  drawn.column = column;
  drawn.writes = sim.writes.size();
  drawn.screen = sim.Screen();
  return drawn;
}

// A glyph is written with its blank column in all five rows, so an A costs 5 * 4 = 20 writes and
// an M 5 * 5 = 25.
TEST(DrawBigText, AdvancesByTheGlyphWidthPlusItsBlankColumn) {
  for (char c : std::string(" ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
    SCOPED_TRACE(::testing::Message() << "character '" << c << "'");
    int advance = 4;
    if (c == ' ') advance = 3;
    if (c == 'I') advance = 2;
    if (c == 'M' || c == 'V' || c == 'W') advance = 5;
    const Drawn drawn = Draw(1, 1, std::string(1, c));
    EXPECT_EQ(drawn.column, advance) << "starting at 1, the next letter would start after";
    EXPECT_EQ(drawn.writes, static_cast<std::size_t>(5 * advance));
  }
}

TEST(DrawBigText, ACodeWithoutAGlyphWritesNothingAndAdvancesOneColumn) {
  // 1Fh lies just below the space, 5Bh just above Z; 60h and 7Bh enclose the lower-case letters.
  for (int code : {0x00, 0x1F, 0x5B, 0x60, 0x7B, 0x7F, 0xFF}) {
    SCOPED_TRACE(::testing::Message() << "code " << code);
    // The count constructor keeps code 0 as a text of length one; a C string would end there and
    // be empty.
    const Drawn drawn = Draw(3, 10, std::string(1, static_cast<char>(code)));
    EXPECT_EQ(drawn.writes, 0u);
    EXPECT_EQ(drawn.column, 10);
  }
}

TEST(DrawBigText, AnEmptyTextWritesNothingAndStoresTheStartMinusOne) {
  const Drawn drawn = Draw(8, 16, "");
  EXPECT_EQ(drawn.writes, 0u);
  EXPECT_EQ(drawn.column, 15);
}

// 256 letters count as none and 257 as one, which leaves the 20 writes and the stored column 4 of
// a single A.
TEST(DrawBigText, TakesTheTextLengthModulo256) {
  EXPECT_EQ(Draw(1, 1, std::string(256, 'A')).writes, 0u);
  const Drawn one = Draw(1, 1, std::string(257, 'A'));
  EXPECT_EQ(one.writes, 5u * 4);
  EXPECT_EQ(one.column, 4);
}

TEST(DrawBigText, ALetterPastColumn77WrapsToColumn1FiveRowsLower) {
  struct Case {
    std::uint16_t start;
    const char* text;
    std::uint16_t column;
  };
  const Case cases[] = {
      {73, "A", 76},   // next one would start at 77: no wrap
      {74, "A", 0},    // 78: wraps, and the column variable stores 0
      {73, "AA", 0},   // the second A at 77, drawn there whole
      {73, "AAA", 4},  // the third at column 1, five rows lower
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.text << " from " << c.start);
    EXPECT_EQ(Draw(1, c.start, c.text).column, c.column);
  }
}

// The M needs columns 77 to 81, but a row ends at 80, so its last column lands one row lower. The
// A after it starts at column 1 of row 1 + 5 = 6.
TEST(DrawBigText, ALetterAtColumn77RunsIntoTheNextScreenRowWholeBeforeTheWrap) {
  const Drawn drawn = Draw(1, 77, "MA");
  const pc::TextScreen& s = drawn.screen;
  EXPECT_EQ(s.Text(1, 77, 4), "\xC9\xBB\xC9\xBB");  // M's first row
  EXPECT_EQ(s.Text(2, 77, 4), "\xBA\xC8\xBC\xBA");
  // Its blank fifth column falls on the next row's column 1, written in the attribute.
  EXPECT_EQ(s.Character(2, 1), ' ');
  // The attribute tells a written blank from an untouched one, which would show 07h.
  EXPECT_EQ(s.Attribute(2, 1), kWhiteOnBlack);
  EXPECT_EQ(s.Text(6, 1, 3), "\xC9\xCD\xBB");  // the A at column 1, five rows lower
  EXPECT_EQ(s.Text(9, 1, 3), "\xCA\x20\xCA");
  EXPECT_EQ(drawn.column, 4);
}

// 1F4Eh is cut to 4Eh and joined with C9h, the A's top left corner, to make 4EC9h. Page 1 begins
// at offset 1000h, and page 0 keeps its blank cell 0720h.
TEST(DrawBigText, WritesOnTheDisplayPageWithTheAttributesLowByte) {
  RecordingPc sim;
  BigTextWriter writer;
  writer.video = testing::kColourTextVideo;
  std::uint16_t first = 0, on_page_0 = 0;
  sim.Run([&](pc::Pc& pc) {
    std::uint16_t column = 1;
    DrawBigText(pc, writer, 1, 1, column, 0x1F4E, "A");
    first = pc.PeekWord(pc::FarPtr{0xB800, 0x1000});
    on_page_0 = pc.PeekWord(pc::FarPtr{0xB800, 0});
  });
  EXPECT_EQ(first, 0x4EC9);
  EXPECT_EQ(on_page_0, 0x0720);
  for (const RecordingPc::Write& w : sim.writes) EXPECT_GE(w.at.offset, 0x1000);
}

TEST(DrawBigText, TheProductNameOnTheTextTitle) {
  const Drawn drawn = Draw(8, 1, "     TALVERGARDION");
  EXPECT_TRUE(MatchesFixture(drawn.screen, "product_name.txt"));
  // Five blanks of 3 columns lead from 1 to 16; the letters end at 66, one before the next start
  // at 67.
  EXPECT_EQ(drawn.column, 66) << "five blanks to 16, then 51 columns of letters";
  EXPECT_TRUE(AreaHasAttribute(drawn.screen, 8, 1, 12, 66, 0x0F));
  EXPECT_TRUE(AreaHasAttribute(drawn.screen, 8, 67, 12, 80, 0x07));
  EXPECT_TRUE(AreaHasAttribute(drawn.screen, 7, 1, 7, 80, 0x07));
  EXPECT_TRUE(AreaHasAttribute(drawn.screen, 13, 1, 13, 80, 0x07));
  EXPECT_EQ(drawn.screen.Text(12), std::string(80, ' ')) << "row 12 is written blank";
}

}  // namespace
}  // namespace talv
