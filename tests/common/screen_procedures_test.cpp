/*
 * Runs the screen procedures on a simulated PC and reads the screen afterwards: characters,
 * attributes and cursor, with rows and columns counted from 1. Centring is plain arithmetic on the
 * text's length and needs no machine.
 */
#include "common/screen_procedures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/sim/sim_pc.h"
#include "runtime/runtime.h"

namespace talv {
namespace {

TEST(CentreColumn, HalfOfWhatTheTextLeavesRoundedDown) {
  struct Case {
    std::size_t length;
    int column;
  };
  // (80 - length) / 2, rounded towards minus infinity: 81 gives -0.5 and so -1, where C++ integer
  // division would give 0.
  const std::vector<Case> cases = {
      {0, 40}, {1, 39}, {24, 28}, {29, 25}, {33, 23}, {44, 18},
      {77, 1}, {78, 1}, {79, 0},  {80, 0},  {81, -1}, {83, -2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CentreColumn(std::string(c.length, 'x')), c.column) << c.length;
  }
}

TEST(PrintAt, WritesInTheCurrentColoursAndLeavesTheCursorAfterTheText) {
  pc::SimPc sim;
  sim.Run([&](pc::Pc& pc) {
    rt::Runtime rt(pc);
    rt.SetColours(14, 1);
    PrintAt(rt, 7, 10, "abc");
    rt.Write("de");
  });
  const pc::TextScreen screen = sim.Screen();
  EXPECT_EQ(screen.Text(7, 10, 5), "abcde");
  // Background 1 in the high four bits, foreground 14 in the low four.
  EXPECT_EQ(screen.Attribute(7, 10), 0x1E);
  EXPECT_EQ(screen.cursor_row, 7);
  EXPECT_EQ(screen.cursor_column, 15);
}

TEST(EndProgram, LeavesABlankLightGreyScreenAndExitCodeZero) {
  pc::SimPc sim;
  const pc::RunResult result = sim.Run([&](pc::Pc& pc) {
    rt::Runtime rt(pc);
    // Colours other than 7 on 0, so the 0x07 expected below cannot be left over from these.
    rt.SetColours(31, 4);
    PrintAt(rt, 12, 30, "something");
    EndProgram(rt);
  });
  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 0);
  const pc::TextScreen screen = sim.Screen();
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(screen.Character(row, column), ' ') << row << "," << column;
      ASSERT_EQ(screen.Attribute(row, column), 0x07) << row << "," << column;
    }
  }
}

}  // namespace
}  // namespace talv
