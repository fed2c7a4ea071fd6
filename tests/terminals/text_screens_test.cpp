// The stage of the terminals, after the picture: the installed TALVSHOW's information screen
// and then TALVSET's first screen, read cell for cell in xterm as a VT340, mlterm and kitty,
// with nothing of the picture left over.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/terminals/expected_screens.h"
#include "tests/terminals/stage_case.h"
#include "tests/terminals/text_cells.h"

namespace terminals {
namespace {

using namespace std::chrono_literals;

// The box stands for 4 seconds after the title's 6.
constexpr std::chrono::milliseconds kBoxLimit = 15s, kTalvsetLimit = 20s;
// The information box, from 1: rows 10 to 16, columns 20 to 60.
constexpr int kBoxTop = 10, kBoxBottom = 16, kBoxLeft = 20, kBoxRight = 60;

// After the picture, the text screens: the information box on the stars (whose ink comes and
// goes, so only the box's is read) and TALVSET asking for the new password.
void ExpectTheTextScreens(const StageCase& c) {
  static const pc::TextScreen box = InformationScreen();
  static const pc::TextScreen talvset = TalvsetScreen();
  const auto in_box = [](int row, int column) {
    return row >= kBoxTop && row <= kBoxBottom && column >= kBoxLeft && column <= kBoxRight;
  };
  SCOPED_TRACE(Name(c));
  StageInstallation install;
  TerminalWindow window(Options(c, install));
  std::vector<std::string> problems;
  const auto shown = window.WaitFor(
      "information",
      [&](const RgbImage& shot) {
        problems = TextScreenProblems(shot, window.grid(), box, in_box);
        return problems.empty();
      },
      kBoxLimit);
  ASSERT_TRUE(shown) << window.Log();
  EXPECT_TRUE(problems.empty()) << "the information screen:\n  "
                                << ::testing::PrintToString(problems) << "\n"
                                << window.Log();
  // The reading tells the screens apart.
  EXPECT_FALSE(TextScreenProblems(*shown, window.grid(), talvset).empty());
  window.WaitFor(
      "talvset",
      [&](const RgbImage& shot) {
        problems = TextScreenProblems(shot, window.grid(), talvset);
        return problems.empty();
      },
      kTalvsetLimit);
  EXPECT_TRUE(problems.empty()) << "TALVSET's screen:\n  " << ::testing::PrintToString(problems)
                                << "\n"
                                << window.Log();
}

TEST(TextScreensInTerminalsTest, XtermAsAVt340WithSixelsAskedFor) {
  ExpectTheTextScreens({Emulator::kXtermVt340, 100, 30, 11, "sixels", Protocol::kSixels});
}

TEST(TextScreensInTerminalsTest, XtermAsAVt340WithWhatItFindsAtAnOddSize) {
  ExpectTheTextScreens({Emulator::kXtermVt340, 81, 25, 11, nullptr, Protocol::kSixels});
}

TEST(TextScreensInTerminalsTest, Mlterm) {
  ExpectTheTextScreens({Emulator::kMlterm, 100, 30, 11, nullptr, Protocol::kSixels});
}

TEST(TextScreensInTerminalsTest, Kitty) {
  ExpectTheTextScreens({Emulator::kKitty, 100, 30, 11, nullptr, Protocol::kKitty});
}

}  // namespace
}  // namespace terminals
