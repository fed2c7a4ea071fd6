// The graphics renderer's output, captured from a file and played into a model terminal: where
// the picture goes, what it shows, and that only what changed is sent again.
#include "pc/term/pictures/graphics_renderer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pc/term/pictures/terminal_model.h"

namespace pc {
namespace {

using testing::TerminalModel;

// What chafa's detection reads; the renderer never looks at the process's own environment.
const char* const kDirectColourTerminal[] = {"TERM=xterm-256color", "COLORTERM=truecolor", nullptr};
const char* const kKittyTerminal[] = {"TERM=xterm-kitty", nullptr};
const char* const kSixelTerminal[] = {"TERM=foot", nullptr};

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlue = 0x0000AA;
constexpr std::uint32_t kBrown = 0xAA5500;

// What the renderer writes, read back from a file in memory.
class Capture {
 public:
  Capture() : descriptor_(memfd_create("graphics", MFD_CLOEXEC)) {}
  ~Capture() { close(descriptor_); }
  int descriptor() const { return descriptor_; }

  // Everything written since the last Take.
  std::string Take() {
    const off_t end = lseek(descriptor_, 0, SEEK_CUR);
    std::string bytes(static_cast<std::size_t>(end - taken_), '\0');
    EXPECT_EQ(pread(descriptor_, bytes.data(), bytes.size(), taken_), end - taken_);
    taken_ = end;
    return bytes;
  }

 private:
  int descriptor_;
  off_t taken_ = 0;
};

struct Frame {
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 350;

  explicit Frame(std::uint32_t colour) : rgb(kWidth * kHeight * 3) {
    Fill(0, 0, kWidth, kHeight, colour);
  }
  void Fill(int x0, int y0, int x1, int y1, std::uint32_t colour) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        std::uint8_t* pixel = &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
        pixel[0] = static_cast<std::uint8_t>(colour >> 16);
        pixel[1] = static_cast<std::uint8_t>(colour >> 8);
        pixel[2] = static_cast<std::uint8_t>(colour);
      }
    }
  }
  // Sixteen upright stripes of the EGA's colours, a picture with edges in every row.
  static Frame Stripes() {
    static constexpr std::uint32_t kColours[] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    Frame frame(0);
    for (int i = 0; i < 16; ++i)
      frame.Fill(i * 37, 0, std::min(i * 37 + 37, kWidth), kHeight, kColours[i]);
    return frame;
  }

  std::vector<std::uint8_t> rgb;
};

struct Drawn {
  std::string bytes;
  TerminalModel model;
};

Drawn DrawOnce(const TerminalGeometry& terminal, const Frame& frame,
               const char* const* environment = kDirectColourTerminal) {
  Capture capture;
  GraphicsRenderer renderer(capture.descriptor(), terminal, std::nullopt, {}, environment);
  renderer.Draw(frame.rgb, Frame::kWidth, Frame::kHeight);
  Drawn drawn{capture.Take(), TerminalModel(terminal.columns, terminal.rows)};
  drawn.model.Play(drawn.bytes);
  return drawn;
}

TEST(PictureLayout, KeepsTheMonitorsShapeAndCentres) {
  struct Case {
    GraphicsKind kind;
    TerminalGeometry terminal;
    PictureLayout expected;  // top, left, columns, rows, cell and picture pixels
  };
  // Cells of unknown size count as 10 by 20 pixels, so 4:3 is 8 columns to 3 rows.
  const Case cases[] = {
      {GraphicsKind::kSymbols, {80, 25}, {0, 6, 67, 25, 10, 20, 0, 0}},
      {GraphicsKind::kSymbols, {80, 24}, {0, 8, 64, 24, 10, 20, 0, 0}},
      {GraphicsKind::kSymbols, {200, 50}, {0, 33, 133, 50, 10, 20, 0, 0}},
      {GraphicsKind::kSymbols, {100, 100}, {31, 0, 100, 38, 10, 20, 0, 0}},
      {GraphicsKind::kSymbols, {60, 40}, {8, 0, 60, 23, 10, 20, 0, 0}},
      // Square cells: 4 columns to 3 rows.
      {GraphicsKind::kSymbols, {80, 25, 10, 10}, {0, 23, 33, 25, 10, 10, 0, 0}},
      {GraphicsKind::kSymbols, {1, 1}, {0, 0, 1, 1, 10, 20, 0, 0}},
      {GraphicsKind::kSymbols, {0, 0}, {0, 0, 0, 0, 10, 20, 0, 0}},
      // Kitty pictures fill their cells.
      {GraphicsKind::kKitty, {80, 25, 10, 20}, {0, 6, 67, 25, 10, 20, 670, 500}},
      // Sixels keep off the last row, in whole bands of six pixel rows.
      {GraphicsKind::kSixels, {80, 25, 10, 20}, {0, 8, 64, 24, 10, 20, 640, 480}},
      {GraphicsKind::kSixels, {80, 26, 9, 17}, {0, 8, 63, 25, 9, 17, 567, 420}},
      {GraphicsKind::kSixels, {200, 40, 8, 16}, {0, 48, 104, 39, 8, 16, 832, 624}},
      {GraphicsKind::kSixels, {80, 1, 8, 16}, {0, 0, 0, 0, 8, 16, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(GraphicsKindName(c.kind)) + " " + std::to_string(c.terminal.columns) +
                 "x" + std::to_string(c.terminal.rows));
    const PictureLayout layout = FitPicture(c.terminal, c.kind);
    EXPECT_EQ(layout, c.expected) << layout.top << "," << layout.left << " " << layout.columns
                                  << "x" << layout.rows << " " << layout.pixel_width << "x"
                                  << layout.pixel_height;
    if (c.kind != GraphicsKind::kSymbols || c.expected.empty()) continue;

    // The picture drawn covers exactly those cells, in the frame's colour, and nothing else.
    const Drawn drawn = DrawOnce(c.terminal, Frame(kBrown));
    EXPECT_EQ(drawn.model.unknown, std::vector<std::string>{});
    EXPECT_EQ(drawn.model.clears, 1);
    for (int row = 0; row < c.terminal.rows; ++row) {
      for (int column = 0; column < c.terminal.columns; ++column) {
        const bool inside = row >= layout.top && row < layout.top + layout.rows &&
                            column >= layout.left && column < layout.left + layout.columns;
        if (inside) {
          ASSERT_EQ(drawn.model.SolidColour(row, column), kBrown) << row << "," << column;
        } else {
          ASSERT_EQ(drawn.model.At(row, column), testing::ModelCell{}) << row << "," << column;
        }
      }
    }
  }
}

// An edge inside a cell is drawn with a block element of the two colours.
TEST(GraphicsRenderer, DrawsEdgesWithBlockSymbols) {
  Frame frame(kWhite);
  frame.Fill(325, 0, Frame::kWidth, Frame::kHeight, kBlue);  // 80x24: 10 pixels a column
  const Drawn drawn = DrawOnce({80, 24}, frame);
  EXPECT_EQ(drawn.model.unknown, std::vector<std::string>{});
  const int left = 8;
  for (int row = 0; row < 24; ++row) {
    for (int column = 0; column < 32; ++column) {
      ASSERT_EQ(drawn.model.SolidColour(row, left + column), kWhite) << row << "," << column;
    }
    for (int column = 33; column < 64; ++column) {
      ASSERT_EQ(drawn.model.SolidColour(row, left + column), kBlue) << row << "," << column;
    }
    const testing::ModelCell& edge = drawn.model.At(row, left + 32);
    EXPECT_TRUE(edge.character >= U'\u2580' && edge.character <= U'\u259F') << row;
    const std::uint32_t left_colour =
        edge.character == U'\u2590' ? edge.background : edge.foreground;
    const std::uint32_t right_colour =
        edge.character == U'\u2590' ? edge.foreground : edge.background;
    EXPECT_EQ(left_colour, kWhite) << row << " U+" << std::hex << static_cast<int>(edge.character);
    EXPECT_EQ(right_colour, kBlue) << row;
  }
}

// Thin lines, which box-drawing or other symbols would trace more closely, still come out in
// block elements and spaces only: the EGA's pixels are rectangles.
TEST(GraphicsRenderer, DrawsOnlyBlockElementsAndSpaces) {
  Frame frame(kBlue);
  for (int y = 3; y < Frame::kHeight; y += 9) frame.Fill(0, y, Frame::kWidth, y + 1, kWhite);
  for (int x = 4; x < Frame::kWidth; x += 13) frame.Fill(x, 0, x + 1, Frame::kHeight, kWhite);
  const Drawn drawn = DrawOnce({80, 24}, frame);
  EXPECT_EQ(drawn.model.unknown, std::vector<std::string>{});
  std::set<std::uint32_t> others;  // the code points of any other characters
  for (int row = 0; row < 24; ++row) {
    for (int column = 0; column < 80; ++column) {
      const char32_t character = drawn.model.At(row, column).character;
      if (character != U' ' && (character < U'\u2580' || character > U'\u259F')) {
        others.insert(character);
      }
    }
  }
  EXPECT_EQ(others, std::set<std::uint32_t>{});
}

TEST(GraphicsRenderer, SendsNothingForAnUnchangedFrameAndAllAfterAResize) {
  for (const char* const* environment : {kDirectColourTerminal, kSixelTerminal, kKittyTerminal}) {
    SCOPED_TRACE(environment[0]);
    Capture capture;
    const TerminalGeometry terminal{80, 25, 10, 20};
    GraphicsRenderer renderer(capture.descriptor(), terminal, std::nullopt, {}, environment);
    const Frame frame = Frame::Stripes();
    renderer.Draw(frame.rgb, Frame::kWidth, Frame::kHeight);
    const std::string first = capture.Take();
    EXPECT_FALSE(first.empty());

    const Frame same = Frame::Stripes();
    renderer.Draw(same.rgb, Frame::kWidth, Frame::kHeight);
    EXPECT_EQ(capture.Take(), "");
    // A frame shorter than its size says is not drawn.
    renderer.Draw(std::span(same.rgb).first(same.rgb.size() - 1), Frame::kWidth, Frame::kHeight);
    EXPECT_EQ(capture.Take(), "");

    renderer.Resize(terminal);
    renderer.Draw(same.rgb, Frame::kWidth, Frame::kHeight);
    EXPECT_EQ(capture.Take(), first);
  }
}

TEST(GraphicsRenderer, RedrawsOnlyTheSymbolRowsOfAChangedBand) {
  const TerminalGeometry terminal{80, 24};
  Capture capture;
  GraphicsRenderer renderer(capture.descriptor(), terminal, std::nullopt, {},
                            kDirectColourTerminal);
  const Frame before = Frame::Stripes();
  renderer.Draw(before.rgb, Frame::kWidth, Frame::kHeight);
  TerminalModel model(terminal.columns, terminal.rows);
  const std::string whole = capture.Take();
  model.Play(whole);

  // Pixel rows 140 to 159 are cell rows 9 and 10 of 24 (14.6 pixel rows each): drawn, and the
  // picture's pixel rows 76 to 87 of 8 a row, which they cover.
  Frame after = Frame::Stripes();
  after.Fill(100, 140, 300, 160, kWhite);
  renderer.Draw(after.rgb, Frame::kWidth, Frame::kHeight);
  const std::string change = capture.Take();
  model.Play(change);
  EXPECT_EQ(model.unknown, std::vector<std::string>{});
  EXPECT_EQ(model.clears, 0);
  EXPECT_EQ(model.touched_rows, (std::set<int>{9, 10}));
  EXPECT_LT(change.size() * 4, whole.size());

  // What the terminal shows is what a whole drawing of the new frame shows.
  EXPECT_TRUE(model.SameCells(DrawOnce(terminal, after).model));
}

TEST(GraphicsRenderer, RedrawsAChangedBandAsOneSixelPicture) {
  const TerminalGeometry terminal{80, 25, 10, 20};
  Capture capture;
  GraphicsRenderer renderer(capture.descriptor(), terminal, std::nullopt, {}, kSixelTerminal);
  ASSERT_EQ(renderer.kind(), GraphicsKind::kSixels);
  const Frame before = Frame::Stripes();
  renderer.Draw(before.rgb, Frame::kWidth, Frame::kHeight);
  TerminalModel model(terminal.columns, terminal.rows);
  model.Play(capture.Take());
  EXPECT_EQ(model.unknown, std::vector<std::string>{});
  // 64 by 24 cells of 10 by 20 pixels, from the top left cell of the picture.
  ASSERT_EQ(model.pictures.size(), 1u);
  EXPECT_EQ(model.pictures[0].row, 0);
  EXPECT_EQ(model.pictures[0].column, 8);
  EXPECT_NE(model.pictures[0].sequence.find("\"1;1;640;480"), std::string::npos);

  // Pixel rows 150 to 159 are picture rows 206 to 218: cell row 10, in the band of rows 9 to 11
  // (three rows make 60 pixel rows, ten sixel bands).
  Frame after = Frame::Stripes();
  after.Fill(0, 150, 200, 160, kWhite);
  renderer.Draw(after.rgb, Frame::kWidth, Frame::kHeight);
  model.Play(capture.Take());
  ASSERT_EQ(model.pictures.size(), 1u);
  EXPECT_EQ(model.pictures[0].row, 9);
  EXPECT_EQ(model.pictures[0].column, 8);
  EXPECT_NE(model.pictures[0].sequence.find("\"1;1;640;60"), std::string::npos);
}

TEST(GraphicsRenderer, ReplacesTheKittyPictureOfAChangedRowAndDeletesAllOnLeaving) {
  const TerminalGeometry terminal{80, 25, 10, 20};
  Capture capture;
  GraphicsRenderer renderer(capture.descriptor(), terminal, std::nullopt, {}, kKittyTerminal);
  ASSERT_EQ(renderer.kind(), GraphicsKind::kKitty);
  renderer.Leave();
  EXPECT_EQ(capture.Take(), "");  // nothing drawn, nothing to delete

  const Frame before = Frame::Stripes();
  renderer.Draw(before.rgb, Frame::kWidth, Frame::kHeight);
  TerminalModel model(terminal.columns, terminal.rows);
  model.Play(capture.Take());
  EXPECT_EQ(model.unknown, std::vector<std::string>{});
  std::vector<int> picture_rows;
  for (const testing::ModelPicture& picture : model.pictures) {
    if (picture.sequence.starts_with("\x1b_Ga=T")) {
      // 670 pixels across the cells, but no more than the frame's 640, and 480 rows at most,
      // 4:3 of its width, in whole rows a cell row.
      EXPECT_EQ(picture.column, 6);
      EXPECT_NE(picture.sequence.find("s=640,v=19,c=67,r=1"), std::string::npos);
      picture_rows.push_back(picture.row);
    }
  }
  EXPECT_EQ(picture_rows.size(), 25u);

  // Pixel rows 150 to 159 are picture rows 214 to 228: cell rows 10 and 11.
  Frame after = Frame::Stripes();
  after.Fill(0, 150, 200, 160, kWhite);
  renderer.Draw(after.rgb, Frame::kWidth, Frame::kHeight);
  model.Play(capture.Take());
  ASSERT_EQ(model.pictures.size(), 4u);
  for (int i = 0; i < 2; ++i) {
    const int row = 10 + i;
    EXPECT_EQ(model.pictures[2 * i].sequence,
              "\x1b_Ga=d,d=Y,y=" + std::to_string(row + 1) + ",q=2\x1b\\");
    EXPECT_TRUE(model.pictures[2 * i + 1].sequence.starts_with("\x1b_Ga=T"));
    EXPECT_EQ(model.pictures[2 * i + 1].row, row);
  }

  // The pictures go, and the cursor goes home, where the text renderer yielded it.
  renderer.Leave();
  EXPECT_EQ(capture.Take(), "\x1b_Ga=d,d=A,q=2\x1b\\\x1b[H");
}

TEST(GraphicsRenderer, TheTerminalDecidesTheKindUnlessItIsForced) {
  struct Case {
    const char* const* environment;
    TerminalGeometry terminal;
    std::optional<GraphicsKind> forced;
    GraphicsKind kind;
  };
  const Case cases[] = {
      {kDirectColourTerminal, {80, 25, 10, 20}, std::nullopt, GraphicsKind::kSymbols},
      {kKittyTerminal, {80, 25}, std::nullopt, GraphicsKind::kKitty},
      {kSixelTerminal, {80, 25, 10, 20}, std::nullopt, GraphicsKind::kSixels},
      // Without the size of its cells a sixel picture would not fit where it is put.
      {kSixelTerminal, {80, 25}, std::nullopt, GraphicsKind::kSymbols},
      {kKittyTerminal, {80, 25}, GraphicsKind::kSymbols, GraphicsKind::kSymbols},
      {kDirectColourTerminal, {80, 25}, GraphicsKind::kSixels, GraphicsKind::kSixels},
      {kDirectColourTerminal, {80, 25}, GraphicsKind::kKitty, GraphicsKind::kKitty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.environment[0]) + " forced " +
                 std::string(c.forced ? GraphicsKindName(*c.forced) : "no"));
    Capture capture;
    GraphicsRenderer renderer(capture.descriptor(), c.terminal, c.forced, {}, c.environment);
    EXPECT_EQ(renderer.kind(), c.kind);
    // A forced kind is drawn even where the terminal's entry does not list it.
    const Frame frame(kBrown);
    renderer.Draw(frame.rgb, Frame::kWidth, Frame::kHeight);
    const std::string bytes = capture.Take();
    const std::string cursor = "\x1b[" + std::to_string(renderer.layout().top + 1) + ";" +
                               std::to_string(renderer.layout().left + 1) + "H";
    const std::size_t at = bytes.find(cursor);
    ASSERT_NE(at, std::string::npos);
    // A sixel picture opens with DCS, a kitty one with APC; symbols with their colours.
    const std::string opening = c.kind == GraphicsKind::kSixels  ? "\x1bP"
                                : c.kind == GraphicsKind::kKitty ? "\x1b_"
                                                                 : "\x1b[";
    EXPECT_EQ(bytes.substr(at + cursor.size(), 2), opening);
  }
}

// A terminal that answered the queries is taken at its word, whatever its TERM makes chafa's
// database think; a sixel terminal still needs its cells' size.
TEST(GraphicsRenderer, TheTerminalsAnswersDecideTheKind) {
  struct Case {
    const char* what;
    const char* const* environment;
    TerminalAbilities abilities;
    TerminalGeometry terminal;
    GraphicsKind kind;
  };
  TerminalAbilities sixels;
  sixels.asked = sixels.sixels = true;
  TerminalAbilities kitty;
  kitty.asked = kitty.kitty = true;
  TerminalAbilities both = kitty;
  both.sixels = true;
  TerminalAbilities neither;
  neither.asked = true;
  const Case cases[] = {
      {"xterm as a VT340", kDirectColourTerminal, sixels, {100, 30, 9, 18}, GraphicsKind::kSixels},
      {"sixels, cells unknown", kDirectColourTerminal, sixels, {100, 30}, GraphicsKind::kSymbols},
      {"kitty answered", kSixelTerminal, kitty, {100, 30}, GraphicsKind::kKitty},
      {"both answered", kDirectColourTerminal, both, {100, 30, 9, 18}, GraphicsKind::kKitty},
      {"kitty's TERM, no answer",
       kKittyTerminal,
       neither,
       {100, 30, 9, 18},
       GraphicsKind::kSymbols},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Capture capture;
    GraphicsRenderer renderer(capture.descriptor(), c.terminal, std::nullopt, c.abilities,
                              c.environment);
    EXPECT_EQ(renderer.kind(), c.kind);
  }
}

// The kinds of colour in the SGR sequences of symbols: "8" (30-37, 40-47), "16" (90-97,
// 100-107), "256" (38;5 and 48;5) and "direct" (38;2 and 48;2).
std::set<std::string> ColourKinds(const std::string& bytes) {
  std::set<std::string> kinds;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 1)) {
    const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || bytes[end] != 'm') continue;
    std::vector<int> values;
    for (std::size_t p = at + 2; p < end;) {
      std::size_t semicolon = bytes.find(';', p);
      if (semicolon == std::string::npos || semicolon > end) semicolon = end;
      values.push_back(semicolon == p ? 0 : std::stoi(bytes.substr(p, semicolon - p)));
      p = semicolon + 1;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
      const int v = values[i];
      if ((v == 38 || v == 48) && i + 1 < values.size()) {
        kinds.insert(values[i + 1] == 5 ? "256" : "direct");
        i += values[i + 1] == 5 ? 2 : 4;
      } else if ((v >= 30 && v <= 37) || (v >= 40 && v <= 47)) {
        kinds.insert("8");
      } else if ((v >= 90 && v <= 97) || (v >= 100 && v <= 107)) {
        kinds.insert("16");
      }
    }
  }
  return kinds;
}

TEST(GraphicsRenderer, SymbolsComeInTheColoursThatTerminfoGives) {
  struct Case {
    int colours;
    bool direct;
    std::set<std::string> allowed;
  };
  const Case cases[] = {
      {8, false, {"8"}},
      {16, false, {"8", "16"}},
      {256, false, {"256"}},
      {256, true, {"direct"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.colours) + (c.direct ? " direct" : ""));
    TerminalAbilities abilities;
    abilities.colours = c.colours;
    abilities.direct_colour = c.direct;
    Capture capture;
    // The entry of chafa's database would give direct colour.
    GraphicsRenderer renderer(capture.descriptor(), {80, 25}, std::nullopt, abilities,
                              kDirectColourTerminal);
    const Frame frame = Frame::Stripes();
    renderer.Draw(frame.rgb, Frame::kWidth, Frame::kHeight);
    const std::set<std::string> kinds = ColourKinds(capture.Take());
    EXPECT_FALSE(kinds.empty());
    for (const std::string& kind : kinds) EXPECT_TRUE(c.allowed.contains(kind)) << kind;
  }
}

}  // namespace
}  // namespace pc
