// The twinkle's start, exclusion and stop on the simulated PC (a VGA: writes without waiting).
#include "talvshow/twinkle_effect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/screen_checks.h"
#include "title_bench.h"

namespace talv {
namespace {

using testing::AreaHasAttribute;
using testing::FillWithMarker;
using testing::Marked;
using testing::RecordingPc;
using testing::TickWatch;
using testing::WaitTicks;
using testing::WrittenCells;

// A rectangle of text cells with both edges included; rows and columns count from 1.
struct Box {
  int top, left, bottom, right;
  bool Holds(int row, int column) const {
    return row >= top && row <= bottom && column >= left && column <= right;
  }
};
// Rows 10 to 16 by columns 20 to 60, so 7 * 41 = 287 cells. The tests below pass the same four
// numbers to TwinkleExclude, so a change here must be made there too.
constexpr Box kInformationBox{10, 20, 16, 60};

// Step 89 leaves 5 when divided by 7, and 5 is the distance between pass starts: 0, 5 and so on to
// 85 make 18 passes. The order of the recorded writes shows the passes, the marker under the fill
// shows which cells were touched.
TEST(TwinkleStart, FirstFillRunsEighteenPassesFiveBytesApartAndReturnsRunning) {
  RecordingPc sim;
  TwinkleEffect effect;
  effect.video = testing::kColourTextVideo;
  pc::TextScreen filled;
  sim.Run([&](pc::Pc& pc) {
    FillWithMarker(pc);
    // Drops anything recorded during the marker fill, so that the list begins with the effect's
    // own first write.
    sim.writes.clear();
    TwinkleStart(pc, effect, 1, 1, 23, 80, 0, 89, 1);
    filled = sim.Screen();
  });

  // A pass visits its offsets upwards, so each drop in the written offset begins the next one;
  // it begins at the cell its start offset falls in.
  std::vector<std::uint16_t> pass_starts;
  std::vector<int> pass_sizes;
  for (std::size_t i = 0; i < sim.writes.size(); ++i) {
    // The first write opens a pass without a comparison, so pass_sizes.back() below has an element
    // to count in.
    if (i == 0 || sim.writes[i].at.offset < sim.writes[i - 1].at.offset) {
      pass_starts.push_back(sim.writes[i].at.offset);
      pass_sizes.push_back(0);
    }
    ++pass_sizes.back();
  }
  std::vector<std::uint16_t> expected_starts;
  // Starts advance in bytes while a cell takes two, so an odd start rounds down to its cell: 5 is
  // seen as 4, 85 as 84.
  for (std::uint16_t start = 0; start <= 85; start += 5) {
    expected_starts.push_back(static_cast<std::uint16_t>(start / 2 * 2));
  }
  EXPECT_EQ(pass_starts, expected_starts);
  for (int size : pass_sizes) EXPECT_LE(size, 44);

  // No cell is written twice, none below row 23.
  const int written = WrittenCells(filled, 1, 1, 25, 80);
  // A cell written twice would count once on the screen but twice in the list, so equal counts
  // rule that out.
  EXPECT_EQ(written, static_cast<int>(sim.writes.size()));
  // With the last cell at offset 3678, the six starts 0 to 25 have room for 42 writes at steps of
  // 89 and the twelve from 30 to 85 for 41: 252 + 492 = 744.
  EXPECT_EQ(written, 744);
  EXPECT_EQ(WrittenCells(filled, 24, 1, 25, 80), 0);

  // The cycle's characters in colours counting up from 0, cell by cell, 89 bytes apart.
  struct Cell {
    int row, column;
    std::uint8_t character, attribute;
  };
  // A row takes 160 bytes. Offset 89 falls in the cell at 88, column 45 of row 1; offset 178 is 18
  // bytes into row 2, column 10.
  const Cell cells[] = {{1, 1, 0xF9, 0x00},   // offset 0: black on black, invisible
                        {1, 45, ' ', 0x01},   // offset 89
                        {2, 10, ' ', 0x02},   // offset 178
                        {2, 54, ' ', 0x03},   // offset 267
                        {3, 19, 0xFA, 0x04},  // offset 356
                        {1, 3, 0xF9, 0x0A}};  // offset 5: the second pass goes on counting
  for (const Cell& c : cells) {
    SCOPED_TRACE(::testing::Message() << "cell " << c.row << "," << c.column);
    EXPECT_EQ(filled.Character(c.row, c.column), c.character);
    EXPECT_EQ(filled.Attribute(c.row, c.column), c.attribute);
  }

  // Cell after cell, the character cycle twice over, in colours 0 to 15 and round again.
  const std::uint8_t cycle[] = {0xF9, ' ',  ' ', ' ', 0xFA, ' ', ' ', ' ', '+', ' ', ' ',
                                ' ',  0x07, ' ', ' ', ' ',  ' ', '.', ' ', ' ', ' '};
  // The loop below indexes 42 writes, so a shorter list must end the test here.
  ASSERT_GE(sim.writes.size(), 42u);
  for (std::size_t i = 0; i < 42; ++i) {
    // The low byte of a written word is the character, the high byte the attribute. The cycles of
    // 21 and 16 drift apart: write 21 is 0xF9 again, but in colour 5.
    EXPECT_EQ(sim.writes[i].value & 0xFF, cycle[i % 21]) << "write " << i;
    EXPECT_EQ(sim.writes[i].value >> 8, i % 16) << "write " << i;
  }

  EXPECT_TRUE(effect.active);
  EXPECT_FALSE(effect.busy);
  EXPECT_FALSE(effect.first_fill);
  // After 85 the next start would be 90, past the step of 89, so it wraps to 0.
  EXPECT_EQ(effect.start_offset, 0);
  // Both counters carry on from pass to pass: 744 is 35 * 21 + 9 and 46 * 16 + 8, which leaves 9
  // here and 8 for the colour.
  EXPECT_EQ(effect.character_index, 744 % 21);
  EXPECT_EQ(effect.colour_counter, 744 % 16);
  EXPECT_EQ(effect.last_offset, ((23 - 1) * 80 + 80 - 1) * 2);
}

TEST(TwinkleExclude, BoxKeepsItsCellsThroughTheFillEveryPassAndTheErasing) {
  pc::SimPc sim;
  TwinkleEffect effect;
  effect.video = testing::kColourTextVideo;
  TickWatch watch;
  int box_cells_written = 0;
  pc::TextScreen filled, stopped;
  watch.on_tick = [&] {
    const Box& b = kInformationBox;
    box_cells_written += WrittenCells(sim.Screen(), b.top, b.left, b.bottom, b.right);
  };
  sim.Run([&](pc::Pc& pc) {
    FillWithMarker(pc);
    // Hooked before the start, the watch is the handler the effect chains to, so it looks at the
    // screen after each tick's pass.
    watch.Install(pc);
    TwinkleExclude(effect, 10, 20, 16, 60);
    TwinkleStart(pc, effect, 1, 1, 23, 80, 0, 89, 1);
    filled = sim.Screen();
    WaitTicks(sim, 40);
    TwinkleStop(pc, effect);
    stopped = sim.Screen();
  });
  const Box& b = kInformationBox;
  EXPECT_EQ(WrittenCells(filled, b.top, b.left, b.bottom, b.right), 0);
  EXPECT_GT(WrittenCells(filled, 1, 1, 23, 80), 0);
  EXPECT_EQ(watch.ticks, 40);
  EXPECT_EQ(box_cells_written, 0);
  EXPECT_EQ(WrittenCells(stopped, b.top, b.left, b.bottom, b.right), 0);
  // The erasing pass reaches every cell of the area but the box's 287, not just those the twinkle
  // had hit: 1840 - 287 = 1553.
  EXPECT_EQ(WrittenCells(stopped, 1, 1, 23, 80), 23 * 80 - 7 * 41);
}

// Nothing excludes the box again before the second start, so the last check fails if starting or
// stopping clears the exclusion.
TEST(TwinkleExclude, SetWhileRunningHoldsFromTheNextPassAndAcrossStarts) {
  pc::SimPc sim;
  TwinkleEffect effect;
  effect.video = testing::kColourTextVideo;
  pc::TextScreen running, stopped;
  sim.Run([&](pc::Pc& pc) {
    TwinkleStart(pc, effect, 1, 1, 23, 80, 0, 89, 1);
    TwinkleExclude(effect, 10, 20, 16, 60);
    // The first fill ran without a box and wrote inside it; marking the screen afresh leaves only
    // later passes to be counted.
    FillWithMarker(pc);
    WaitTicks(sim, 20);
    running = sim.Screen();
    TwinkleStop(pc, effect);
    TwinkleStart(pc, effect, 1, 1, 23, 80, 0, 89, 1);
    WaitTicks(sim, 20);
    TwinkleStop(pc, effect);
    stopped = sim.Screen();
  });
  const Box& b = kInformationBox;
  EXPECT_GT(WrittenCells(running, 1, 1, 23, 80), 0);
  EXPECT_EQ(WrittenCells(running, b.top, b.left, b.bottom, b.right), 0);
  EXPECT_EQ(WrittenCells(stopped, b.top, b.left, b.bottom, b.right), 0);
}

// The blank attribute is the background in the high four bits over foreground 7, so background 4
// gives 0x47.
struct StopCase {
  std::uint16_t background;
  std::uint8_t blank_attribute;
};

class TwinkleStopBlanks : public ::testing::TestWithParam<StopCase> {};

TEST_P(TwinkleStopBlanks, TheAreaOutsideTheBoxAndGivesTheTickBack) {
  pc::SimPc sim;
  TwinkleEffect effect;
  effect.video = testing::kColourTextVideo;
  pc::FarPtr before, after;
  pc::TextScreen stopped, later;
  sim.Run([&](pc::Pc& pc) {
    FillWithMarker(pc);
    before = pc.DosGetVector(pc::vector::kTimerTick);
    TwinkleExclude(effect, 10, 20, 16, 60);
    TwinkleStart(pc, effect, 1, 1, 23, 80, GetParam().background, 89, 1);
    WaitTicks(sim, 10);
    TwinkleStop(pc, effect);
    stopped = sim.Screen();
    after = pc.DosGetVector(pc::vector::kTimerTick);
    // Five more ticks give a handler left on the vector the chance to write, which the comparison
    // of the two screens would show.
    WaitTicks(sim, 5);
    later = sim.Screen();
  });
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      SCOPED_TRACE(::testing::Message() << "cell " << row << "," << column);
      // Rows 24 and 25 lie below the area and must keep the marker just as the box does.
      if (row > 23 || kInformationBox.Holds(row, column)) {
        EXPECT_TRUE(Marked(stopped, row, column));
      } else {
        EXPECT_EQ(stopped.Character(row, column), ' ');
        EXPECT_EQ(stopped.Attribute(row, column), GetParam().blank_attribute);
      }
    }
  }
  EXPECT_EQ(after, before);
  EXPECT_TRUE(effect.saved_tick_vector.IsNull());
  EXPECT_FALSE(effect.active);
  EXPECT_FALSE(effect.busy);
  EXPECT_FALSE(effect.erasing);
  EXPECT_EQ(later.cells, stopped.cells) << "no pass after the stop";
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, TwinkleStopBlanks,
                         ::testing::Values(StopCase{0, 0x07}, StopCase{1, 0x17},
                                           StopCase{4, 0x47}));

// Covers a stop before any start and a second stop after a finished run.
TEST(TwinkleStop, WithoutARunningEffectTouchesNeitherScreenNorTickVector) {
  RecordingPc sim;
  TwinkleEffect effect;
  effect.video = testing::kColourTextVideo;
  TickWatch later_hook;
  pc::FarPtr before, after_first_stop, after_second_stop;
  std::size_t first_writes = 0, second_writes = 0;
  sim.Run([&](pc::Pc& pc) {
    before = pc.DosGetVector(pc::vector::kTimerTick);
    sim.writes.clear();
    TwinkleStop(pc, effect);
    first_writes = sim.writes.size();
    after_first_stop = pc.DosGetVector(pc::vector::kTimerTick);

    // Stopped once, the effect has forgotten the vector: a hook made since then stays.
    TwinkleStart(pc, effect, 1, 1, 23, 80, 0, 89, 1);
    TwinkleStop(pc, effect);
    // This hook takes the vector after the effect has let go; a stop that restored its saved
    // vector again would unhook it.
    later_hook.Install(pc);
    sim.writes.clear();
    TwinkleStop(pc, effect);
    second_writes = sim.writes.size();
    after_second_stop = pc.DosGetVector(pc::vector::kTimerTick);
  });
  EXPECT_EQ(first_writes, 0u);
  EXPECT_EQ(after_first_stop, before);
  EXPECT_EQ(second_writes, 0u);
  EXPECT_NE(after_second_stop, before);
  // The hook found the original handler in place, so the first stop had already given the vector
  // back.
  EXPECT_EQ(later_hook.previous, before);
}

TEST(TwinkleStart, WhileRunningErasesTheOldAreaAndKeepsTheVectorSavedFirst) {
  pc::SimPc sim;
  TwinkleEffect effect;
  effect.video = testing::kColourTextVideo;
  TickWatch watch;
  pc::TextScreen restarted, stopped;
  pc::FarPtr watch_handler, after;
  int ticks_at_stop = 0;
  sim.Run([&](pc::Pc& pc) {
    FillWithMarker(pc);
    watch.Install(pc);
    watch_handler = pc.DosGetVector(pc::vector::kTimerTick);
    TwinkleStart(pc, effect, 1, 1, 5, 80, 0, 89, 1);
    WaitTicks(sim, 3);
    // Started without a stop between. Were the vector saved anew here, the effect's own handler
    // would be taken for the previous one, and the stop could not restore the watch.
    TwinkleStart(pc, effect, 10, 1, 12, 80, 2, 89, 1);
    restarted = sim.Screen();
    WaitTicks(sim, 3);
    TwinkleStop(pc, effect);
    stopped = sim.Screen();
    after = pc.DosGetVector(pc::vector::kTimerTick);
    ticks_at_stop = watch.ticks;
    WaitTicks(sim, 5);
  });
  // The old rectangle blank in its own background, the new one sprinkled on background 2.
  EXPECT_TRUE(AreaHasAttribute(restarted, 1, 1, 5, 80, 0x07));
  EXPECT_EQ(restarted.Text(3), std::string(80, ' '));
  EXPECT_GT(WrittenCells(restarted, 10, 1, 12, 80), 0);
  for (int column = 1; column <= 80; ++column) {
    if (!Marked(restarted, 10, column)) {
      EXPECT_EQ(restarted.Attribute(10, column) >> 4, 2);
    }
  }
  EXPECT_TRUE(AreaHasAttribute(stopped, 10, 1, 12, 80, 0x27));
  // Rows 6 to 9 lie between the two rectangles and belong to neither, so neither erasing may touch
  // them.
  EXPECT_EQ(WrittenCells(stopped, 6, 1, 9, 80), 0);
  EXPECT_EQ(after, watch_handler);
  // Three ticks before the restart and three after it; the five after the stop make 11 in all.
  EXPECT_EQ(ticks_at_stop, 6);
  EXPECT_EQ(watch.ticks, 11) << "each tick reaches the watch once";
}

}  // namespace
}  // namespace talv
