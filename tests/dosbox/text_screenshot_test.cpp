// The screen decoder on pictures made here, with a made-up font of 8 by 4 cells: what it
// learns from a calibration screen, which cells it takes as one, and what it refuses.
#include "tests/harness/images/text_screenshot.h"

#include <gtest/gtest.h>

#include <array>

namespace dosbox {

using namespace harness;
namespace {

constexpr int kW = 8, kH = 4;
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// A monochrome display as DOSBox's Hercules shows the 16: black, normal, and intense but 8.
constexpr std::array<std::uint32_t, 16> kMonochrome = {
    0x000000, 0xAAAAAA, 0xAAAAAA, 0xAAAAAA, 0xAAAAAA, 0xAAAAAA, 0xAAAAAA, 0xAAAAAA,
    0x000000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};

// Every code its own shape, except the blanks (00h, 20h, FFh), the full block (DBh), the upper
// half block (DFh) and 08h, which is 07h inverted, as in the PC's font.
bool Lit(int code, int x, int y) {
  if (code == 0x00 || code == 0x20 || code == 0xFF) return false;
  if (code == 0xDB) return true;
  if (code == 0xDF) return y < kH / 2;
  if (code == 0x08) return !Lit(0x07, x, y);
  const int bit = (code >> x) & 1;
  switch (y) {
    case 0:
      return bit != 0;
    case 1:
      return bit == 0;
    case 2:
      return ((code >> (7 - x)) & 1) != 0;
    default:
      return false;
  }
}

class Picture {
 public:
  explicit Picture(int columns = 80, int rows = 25,
                   const std::array<std::uint32_t, 16>& palette = kPalette)
      : palette_(palette) {
    image_.width = columns * kW;
    image_.height = rows * kH;
    image_.rgb.assign(static_cast<std::size_t>(image_.width * image_.height * 3), 0);
  }
  void Draw(int row, int column, Cell cell) {
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const bool lit = Lit(cell.character, x, y);
        Set(column * kW + x, row * kH + y,
            palette_[lit ? cell.attribute & 0x0F : cell.attribute >> 4]);
      }
    }
  }
  void Set(int x, int y, std::uint32_t rgb) {
    const std::size_t at = (static_cast<std::size_t>(y) * image_.width + x) * 3;
    image_.rgb[at] = static_cast<std::uint8_t>(rgb >> 16);
    image_.rgb[at + 1] = static_cast<std::uint8_t>(rgb >> 8);
    image_.rgb[at + 2] = static_cast<std::uint8_t>(rgb);
  }
  const RgbImage& image() const { return image_; }

 private:
  std::array<std::uint32_t, 16> palette_;
  RgbImage image_;
};

Picture Calibration(const std::array<std::uint32_t, 16>& palette = kPalette) {
  Picture picture(80, 25, palette);
  for (int code = 0; code < 256; ++code) {
    picture.Draw(code / 64, code % 64, Cell{static_cast<std::uint8_t>(code), 0x07});
  }
  for (int colour = 0; colour < 16; ++colour) {
    picture.Draw(5, colour, Cell{0xDB, static_cast<std::uint8_t>(colour)});
  }
  return picture;
}

GlyphTable Learnt() {
  std::string why;
  auto table = GlyphTable::Learn(Calibration().image(), &why);
  EXPECT_TRUE(table) << why;
  return *table;
}

TEST(TextScreenshotTest, CellsThatLookAlikeDecodeAsOne) {
  const GlyphTable glyphs = Learnt();
  EXPECT_EQ(glyphs.cell_width(), kW);
  EXPECT_EQ(glyphs.cell_height(), kH);
  struct Alike {
    Cell a, b;
  };
  for (const auto& [a, b] :
       {Alike{{0x20, 0x17}, {0xDB, 0x01}}, Alike{{0x00, 0x1E}, {0xFF, 0x1C}},
        Alike{{0x07, 0x1E}, {0x08, 0xE1}}, Alike{{0x41, 0x44}, {0x20, 0x44}}}) {
    EXPECT_EQ(glyphs.Canonical(a), glyphs.Canonical(b))
        << int{a.character} << "/" << int{a.attribute} << " and " << int{b.character} << "/"
        << int{b.attribute};
  }
  EXPECT_NE(glyphs.Canonical({0x41, 0x07}), glyphs.Canonical({0x41, 0x70}));
  EXPECT_NE(glyphs.Canonical({0x20, 0x10}), glyphs.Canonical({0x20, 0x20}));

  // Whatever the picture, the decoded cell is the canonical one of what was drawn.
  Picture screen;
  const Cell drawn[] = {{0x41, 0x1F}, {0x08, 0x4E}, {0xDB, 0x02}, {0x00, 0x30},
                        {0xB0, 0x7C}, {0xFE, 0x05}, {0x07, 0x00}};
  for (int i = 0; i < static_cast<int>(std::size(drawn)); ++i) screen.Draw(3, i, drawn[i]);
  const TextScreen decoded = glyphs.Decode(screen.image());
  EXPECT_TRUE(decoded.problems.empty());
  for (int i = 0; i < static_cast<int>(std::size(drawn)); ++i) {
    EXPECT_EQ(decoded.at(3, i), glyphs.Canonical(drawn[i])) << "column " << i;
  }
  EXPECT_EQ(decoded.at(3, 0), (Cell{0x41, 0x1F}));
  EXPECT_EQ(decoded.at(0, 0), (Cell{0x20, 0x00}));
}

TEST(TextScreenshotTest, OnAMonochromeDisplayColoursThatShowAlikeAreOne) {
  const Picture calibration = Calibration(kMonochrome);
  std::string why;
  EXPECT_FALSE(GlyphTable::Learn(calibration.image(), &why)) << "16 colours by default";
  const auto glyphs = GlyphTable::Learn(calibration.image(), &why, 3);
  ASSERT_TRUE(glyphs) << why;
  struct Pair {
    Cell a, b;
    bool alike;
  };
  for (const auto& [a, b, alike] :
       {Pair{{0x41, 0x07}, {0x41, 0x02}, true}, Pair{{0x41, 0x0F}, {0x41, 0x0C}, true},
        Pair{{0x41, 0x08}, {0x20, 0x00}, true}, Pair{{0x41, 0x70}, {0x41, 0x10}, true},
        Pair{{0x41, 0x07}, {0x41, 0x0F}, false}, Pair{{0x41, 0x07}, {0x41, 0x70}, false}}) {
    EXPECT_EQ(glyphs->Canonical(a) == glyphs->Canonical(b), alike)
        << int{a.attribute} << " and " << int{b.attribute};
  }
  Picture screen(80, 25, kMonochrome);
  const Cell drawn[] = {{0x54, 0x07}, {0x54, 0x0F}, {0xCD, 0x0F}, {0x54, 0x70}};
  for (int i = 0; i < static_cast<int>(std::size(drawn)); ++i) screen.Draw(9, i, drawn[i]);
  const TextScreen decoded = glyphs->Decode(screen.image());
  EXPECT_TRUE(decoded.problems.empty());
  for (int i = 0; i < static_cast<int>(std::size(drawn)); ++i) {
    EXPECT_EQ(decoded.at(9, i), glyphs->Canonical(drawn[i])) << "column " << i;
  }
}

TEST(TextScreenshotTest, NamesCellsThatNoGlyphOrColourExplains) {
  const GlyphTable glyphs = Learnt();
  Picture screen;
  screen.Draw(0, 0, {0x41, 0x07});
  screen.Set(0, 0, 0x123456);  // no colour of the palette
  screen.Draw(1, 1, {0x41, 0x07});
  screen.Set(kW + 7, kH + 3, kPalette[4]);  // a third colour
  screen.Draw(2, 2, {0x41, 0x07});
  screen.Set(2 * kW, 2 * kH + 3, kPalette[7]);  // a shape no glyph has
  const TextScreen decoded = glyphs.Decode(screen.image());
  ASSERT_EQ(decoded.problems.size(), 3u);
  EXPECT_NE(decoded.problems[0].find("row 0 column 0"), std::string::npos);
  EXPECT_NE(decoded.problems[1].find("row 1 column 1"), std::string::npos);
  EXPECT_NE(decoded.problems[2].find("row 2 column 2: no glyph"), std::string::npos);

  EXPECT_FALSE(glyphs.Decode(Picture(80, 24).image()).problems.empty());
}

// The cursor as DOSBox draws it: rows of the cell's lower half lit right across in its
// foreground colour.
void DrawCursor(Picture& picture, int row, int column, std::uint8_t attribute, int first_line,
                int last_line = kH - 1) {
  for (int y = first_line; y <= last_line; ++y) {
    for (int x = 0; x < kW; ++x)
      picture.Set(column * kW + x, row * kH + y, kPalette[attribute & 15]);
  }
}

TEST(TextScreenshotTest, ReadsTheCellUnderAVisibleCursorOnce) {
  const GlyphTable glyphs = Learnt();
  struct Case {
    Cell drawn;
    int first_line, last_line;
  };
  // A band above the cell's last row leaves background below it, which with the blank rows
  // above would read as a block with the band in the background colour.
  for (const auto& [drawn, first_line, last_line] :
       {Case{{0x41, 0x1E}, 2, 3}, Case{{0x20, 0x07}, 3, 3}, Case{{0x5A, 0x4F}, 2, 3},
        Case{{0x20, 0x07}, 2, 2}}) {
    SCOPED_TRACE(int{drawn.character});
    Picture screen;
    screen.Draw(7, 12, drawn);
    DrawCursor(screen, 7, 12, drawn.attribute, first_line, last_line);
    const TextScreen decoded = glyphs.Decode(screen.image());
    EXPECT_TRUE(decoded.problems.empty());
    EXPECT_EQ(decoded.at(7, 12), glyphs.Canonical(drawn));
    EXPECT_EQ(decoded.cursor, (std::pair{7, 12}));
  }

  // A shape that stays no glyph without the cursor's rows is a problem; so is a second cursor.
  Picture screen;
  screen.Draw(0, 0, {0x41, 0x07});
  screen.Set(0, 0, kPalette[0]);
  DrawCursor(screen, 0, 0, 0x07, 2);
  for (int column : {3, 4}) {
    screen.Draw(1, column, {0x41, 0x07});
    DrawCursor(screen, 1, column, 0x07, 2);
  }
  const TextScreen decoded = glyphs.Decode(screen.image());
  EXPECT_EQ(decoded.cursor, (std::pair{1, 3}));
  ASSERT_EQ(decoded.problems.size(), 2u);
  EXPECT_NE(decoded.problems[0].find("row 0 column 0"), std::string::npos);
  EXPECT_NE(decoded.problems[1].find("row 1 column 4"), std::string::npos);
  EXPECT_FALSE(glyphs.Decode(Picture().image()).cursor);
}

TEST(TextScreenshotTest, LearnsOnlyFromACalibrationScreen) {
  std::string why;
  EXPECT_FALSE(GlyphTable::Learn(Picture(81, 25).image(), &why));
  EXPECT_NE(why.find("80x25"), std::string::npos);
  EXPECT_FALSE(GlyphTable::Learn(Picture().image(), &why)) << "a blank screen";
  Picture wrong = Calibration();
  wrong.Draw(5, 3, {0xDB, 0x02});
  EXPECT_FALSE(GlyphTable::Learn(wrong.image(), &why));
  EXPECT_NE(why.find("16 colours"), std::string::npos);
}

}  // namespace
}  // namespace dosbox
