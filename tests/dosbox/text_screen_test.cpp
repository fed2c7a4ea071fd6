// The harness reads text screens exactly: it learns the glyphs and colours from CALIBRAT's
// screen and then decodes PATTERN's, a different screen of every character and colour mix.
#include <gtest/gtest.h>

#include "tests/dosbox/programs/screen_pattern.h"
#include "tests/harness/emulators/dosbox_run.h"
#include "tests/support/dos/run_helpers.h"

namespace dosbox {

using namespace harness;
namespace {

struct Machine {
  const char* name;
  int width, height;  // of a text-mode screenshot
};

void PrintTo(const Machine& machine, std::ostream* out) {
  *out << machine.name;
}

class TextScreenTest : public ::testing::TestWithParam<Machine> {};

TEST_P(TextScreenTest, DecodesAScreenOfOurOwnCellForCell) {
  DosboxRun run({.machine = GetParam().name,
                 .programs = {DosProgram("CALIBRAT"), DosProgram("PATTERN")},
                 .commands = {"CALIBRAT", "PATTERN"}});
  const auto glyphs = Calibrate(run);
  ASSERT_TRUE(glyphs) << "no calibration screen";
  EXPECT_EQ(glyphs->cell_width() * 80, GetParam().width);
  EXPECT_EQ(glyphs->cell_height() * 25, GetParam().height);

  auto expected = [&](int row, int column) -> Cell {
    return glyphs->Canonical(Cell{test_program::PatternCharacter(row, column),
                                  test_program::PatternAttribute(row, column)});
  };
  // PATTERN draws row by row: the last cell says the screen is complete.
  const auto screen = WaitForText(
      run, *glyphs, [&](const TextScreen& s) { return s.at(24, 79) == expected(24, 79); });
  ASSERT_TRUE(screen) << "PATTERN's screen never decoded";
  int wrong = 0;
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      const Cell got = screen->at(row, column);
      const Cell want = expected(row, column);
      if (got != want && ++wrong <= 10) {
        ADD_FAILURE() << "row " << row << " column " << column << ": " << int{got.character} << "/"
                      << int{got.attribute} << " instead of " << int{want.character} << "/"
                      << int{want.attribute};
      }
    }
  }
  EXPECT_EQ(wrong, 0);

  run.PressKey("space");
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.ErrorLevel(0), 0);
  EXPECT_EQ(run.ErrorLevel(1), 0);
}

INSTANTIATE_TEST_SUITE_P(Machines, TextScreenTest,
                         ::testing::Values(Machine{"svga_s3", 640, 400}, Machine{"ega", 640, 350}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace dosbox
