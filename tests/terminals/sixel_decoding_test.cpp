// TALVSHOW's sixels read by a decoder that is not ours, ImageMagick's: the program runs in a
// pseudo-terminal of a given size in cells and pixels, each sixel picture that it writes is
// decoded and put where the cursor stood for it, and the terminal's picture so made must be the
// title as the planes hold it, 4:3 in whole cells, in at most 16 colour registers (the title
// has 16 colours; a VT340 has 16 registers).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "tests/harness/images/png_image.h"
#include "tests/harness/process/child_process.h"
#include "tests/harness/terminals/pty_program.h"
#include "tests/terminals/expected_screens.h"
#include "tests/terminals/picture_match.h"
#include "tests/terminals/picture_output.h"
#include "tests/terminals/stage_geometry.h"
#include "tests/terminals/stage_installation.h"

namespace terminals {

using namespace harness;
namespace {

using namespace std::chrono_literals;

struct SixelPicture {
  int row = 1, column = 1;  // of the cursor, from 1
  std::string data;         // ESC P ... ESC backslash
};

// Each sixel picture with the cursor position that the last CUP before it set.
std::vector<SixelPicture> SixelPictures(const std::string& output) {
  static const std::regex kCursor("\x1b\\[(\\d+);(\\d+)H");
  std::vector<SixelPicture> pictures;
  int row = 1, column = 1;
  std::size_t from = 0;
  for (;;) {
    const std::size_t start = output.find("\x1bP", from);
    if (start == std::string::npos) break;
    const std::size_t end = output.find("\x1b\\", start);
    if (end == std::string::npos) break;
    const std::string before = output.substr(from, start - from);
    for (auto it = std::sregex_iterator(before.begin(), before.end(), kCursor);
         it != std::sregex_iterator(); ++it) {
      row = std::stoi((*it)[1]);
      column = std::stoi((*it)[2]);
    }
    pictures.push_back({row, column, output.substr(start, end + 2 - start)});
    from = end + 2;
  }
  return pictures;
}

// The colour registers that a picture defines ("#n;2;r;g;b").
std::set<int> Registers(const std::string& data) {
  static const std::regex kDefinition("#(\\d+);2;");
  std::set<int> registers;
  for (auto it = std::sregex_iterator(data.begin(), data.end(), kDefinition);
       it != std::sregex_iterator(); ++it) {
    registers.insert(std::stoi((*it)[1]));
  }
  return registers;
}

std::optional<RgbImage> Decoded(const std::filesystem::path& dir, const std::string& data, int n) {
  const auto sixel = dir / ("picture" + std::to_string(n) + ".six");
  const auto png = dir / ("picture" + std::to_string(n) + ".png");
  std::ofstream(sixel, std::ios::binary) << data;
  if (!harness::RunTool({"convert", "sixel:" + sixel.string(), "png:" + png.string()}, {}, 30s)) {
    return std::nullopt;
  }
  return harness::ReadPng(png);
}

void Paste(RgbImage& onto, const RgbImage& picture, int left, int top) {
  for (int y = 0; y < picture.height && y + top < onto.height; ++y) {
    for (int x = 0; x < picture.width && x + left < onto.width; ++x) {
      for (int c = 0; c < 3; ++c) {
        onto.rgb[(std::size_t(y + top) * onto.width + x + left) * 3 + c] =
            picture.rgb[(std::size_t(y) * picture.width + x) * 3 + c];
      }
    }
  }
}

TEST(SixelDecodingTest, AnotherDecoderReadsTheTitleInItsFrameAtEachSize) {
  struct Size {
    int columns, rows, cell_width, cell_height;
  };
  static const RgbImage title = TitlePicture();
  for (const Size& s :
       {Size{100, 30, 9, 18}, Size{81, 25, 9, 18}, Size{133, 41, 10, 20}, Size{200, 60, 10, 20}}) {
    const int width = s.columns * s.cell_width, height = s.rows * s.cell_height;
    SCOPED_TRACE(std::to_string(s.columns) + "x" + std::to_string(s.rows) + " of " +
                 std::to_string(s.cell_width) + "x" + std::to_string(s.cell_height));
    StageInstallation install;
    std::string output;
    {
      PtyProgram program(install.dir(), "TALVSHOW.EXE",
                         {{"TERM", "xterm-256color"}, {"TALV_GRAPHICS", "sixels"}},
                         {s.columns, s.rows, width, height});
      output = program.ReadUntilQuiet(
          1000ms, 5000ms, [](const std::string& out) { return HoldsWholePicture(out, "sixels"); });
    }
    const auto pictures = SixelPictures(output);
    ASSERT_FALSE(pictures.empty()) << "no sixel picture in " << output.size() << " bytes";
    RgbImage terminal{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 3)};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const auto& p = pictures[i];
      EXPECT_LE(Registers(p.data).size(), 16u) << "picture " << i;
      const auto decoded = Decoded(install.dir(), p.data, static_cast<int>(i));
      ASSERT_TRUE(decoded) << "ImageMagick cannot read picture " << i;
      Paste(terminal, *decoded, (p.column - 1) * s.cell_width, (p.row - 1) * s.cell_height);
    }
    const CellRect cells =
        PictureCells(s.columns, s.rows, s.cell_width, s.cell_height, Protocol::kSixels);
    EXPECT_EQ(pictures.front().row, cells.top + 1);
    EXPECT_EQ(pictures.front().column, cells.left + 1);
    const PictureMatch match =
        MatchPicture(terminal, title, PicturePixels(cells, s.cell_width, s.cell_height), 4, 2);
    EXPECT_TRUE(match.Good()) << match.Describe();
  }
}

}  // namespace
}  // namespace terminals
