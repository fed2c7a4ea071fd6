/*
 * Runs the lock screen on the simulated PC from chosen times of day and compares the place of its
 * box with a model worked out here. Snapshots and key presses are queued in virtual time before
 * the run starts; the program under test then runs in the callback, and the checks follow when the
 * run has returned. The model keeps a generator of its own, which must be reseeded and drawn from
 * in the same order as the program's, or the places part from there on.
 */
#include "talvgate/lock_screen.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/wait_seconds.h"
#include "pc/emulated/timer.h"
#include "pc/sim/sim_pc.h"
#include "runtime/runtime.h"
#include "talvgate/talvgate.h"
#include "tests/support/lock_installation.h"

namespace talv {
namespace {

using testing::AreaHasAttribute;
using testing::MatchesFixture;

struct Position {
  int row = 0, column = 0;
  friend bool operator==(Position, Position) = default;
};

// Where the box's top-left corner (byte C9h) stands, if anywhere.
std::optional<Position> BoxAt(const pc::TextScreen& screen) {
  // Rows and columns count from 1. The scan goes row by row and stops at the first corner it
  // meets.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (screen.Character(row, column) == 0xC9) return Position{row, column};
    }
  }
  return std::nullopt;
}

// The time of day as the program reads it at a tick count.
float TimeAtTick(std::uint32_t tick) {
  // The remainder lets a tick count run on past midnight: the first tick of the next day reads as
  // 0 again.
  const pc::DosTime t = pc::timer::DosTimeAt(tick % pc::timer::kTicksPerDay);
  // The float's exact bits become the seed, so the sum is made in whole hundredths and divided
  // once: 12:00:00.00 gives 4320000 / 100 = 43200.0F.
  return static_cast<float>(((t.hours * 60L + t.minutes) * 60L + t.seconds) * 100L + t.hundredths) /
         100.0F;
}

// The place of the box as the float time of day and the double r = state / 2^24 give it.
Position Draw(RandomGenerator& random, float time) {
  // Reseeding keeps the low 8 bits of the state, so a box depends on the draws before it as well
  // as on the time.
  Reseed(random, Binary32::FromBits(std::bit_cast<std::uint32_t>(time)));
  // The row is drawn before the column, and the order matters because a draw moves the state on.
  // Cutting off the fraction gives 0 to 18, so rows 1 to 19; the columns come out as 1 to 37 in
  // the same way.
  const int row = static_cast<int>(19 * (NextRandom(random) / 16777216.0)) + 1;
  const int column = static_cast<int>(37 * (NextRandom(random) / 16777216.0)) + 1;
  return {row, column};
}

TEST(LockScreen, BoxAtItsFirstPlaceFromTheTimeOfDay) {
  pc::SimPc sim(pc::SimOptions::StartingAt(12, 0, 0));
  pc::TextScreen shown;
  sim.At(1.0, [&](pc::SimPc& s) { shown = s.Screen(); });
  RandomGenerator random;
  sim.Run(
      [&](pc::Pc& pc) {
        rt::Runtime rt(pc);
        ShowLockScreen(rt, random);
      },
      2.0);

  RandomGenerator model;
  const Position expected = Draw(model, TimeAtTick(pc::timer::TicksAt(pc::DosTime{12, 0, 0, 0})));
  ASSERT_TRUE(BoxAt(shown).has_value());
  EXPECT_EQ(*BoxAt(shown), expected);
  EXPECT_TRUE(MatchesFixture(shown, "lock_screen_1200.txt"));
  // The box covers 5 rows and 33 columns; both corners are inside the area.
  EXPECT_TRUE(AreaHasAttribute(shown, expected.row, expected.column, expected.row + 4,
                               expected.column + 32, 0x0E));
}

TEST(LockScreen, JumpsEveryFourSecondsToPlacesFromTheGenerator) {
  pc::SimPc sim(pc::SimOptions::StartingAt(8, 30, 0));
  const std::uint32_t start_tick = pc::timer::TicksAt(pc::DosTime{8, 30, 0, 0});
  std::vector<std::optional<Position>> seen;
  for (int period = 0; period < 6; ++period) {
    // The looks fall at 2, 6, 10, 14, 18 and 22 seconds, the middle of the periods, so a few ticks
    // of drift cannot move one into a neighbouring period.
    sim.At(period * 4.0 + 2.0, [&](pc::SimPc& s) { seen.push_back(BoxAt(s.Screen())); });
  }
  RandomGenerator random;
  sim.Run(
      [&](pc::Pc& pc) {
        rt::Runtime rt(pc);
        ShowLockScreen(rt, random);
      },
      24.5);

  // Each box is drawn at the first step of the clock at least 4 seconds after the one before.
  RandomGenerator model;
  // The tick at which the current box is drawn. Four seconds are about 72.8 ticks, so a period
  // runs slightly over and the next one starts from that later tick, not from a multiple of 4
  // seconds.
  std::uint32_t tick = start_tick;
  ASSERT_EQ(seen.size(), 6U);
  for (std::size_t period = 0; period < seen.size(); ++period) {
    const float drawn_at = TimeAtTick(tick);
    ASSERT_TRUE(seen[period].has_value()) << period;
    EXPECT_EQ(*seen[period], Draw(model, drawn_at)) << "period " << period;
    while (TimeAtTick(tick) - drawn_at < 4.0F) ++tick;
  }
}

TEST(LockScreen, KeepsItsPeriodAcrossMidnight) {
  pc::SimPc sim(pc::SimOptions::StartingAt(23, 59, 58));
  // A key in the first period ends the lock screen when that period is over: at 00:00:02.
  sim.PressKey(1.0, pc::keys::kSpace);
  std::optional<Position> before_end;
  // This is 1.9 seconds after midnight, when the time of day has fallen from 86398 to about 2: a
  // wait cut short by the change of day would have taken the box away.
  sim.At(3.9, [&](pc::SimPc& s) { before_end = BoxAt(s.Screen()); });
  RandomGenerator random;
  pc::DosTime returned{};
  double returned_after = 0;
  sim.Run(
      [&](pc::Pc& pc) {
        rt::Runtime rt(pc);
        ShowLockScreen(rt, random);
        returned_after = sim.Seconds();
        returned = rt.pc().DosGetTime();
      },
      60);
  EXPECT_TRUE(before_end.has_value());
  EXPECT_GE(returned_after, 4.0 - pc::kTickSeconds);
  EXPECT_LE(returned_after, 4.0 + pc::kTickSeconds);
  EXPECT_EQ(returned.hours, 0);
  EXPECT_EQ(returned.seconds, 2);
}

TEST(LockScreen, AnyKeyEndsItAtTheEndOfItsPeriodAndOnlyOneIsTaken) {
  struct Case {
    std::vector<pc::Key> keys;
    double pressed_at;
    // Periods begun when the screen returns: a key at 9.0 falls in the third, from 8 to 12
    // seconds, so the return is due at 12.
    int periods;
  };
  const std::vector<Case> cases = {
      {{pc::keys::kSpace}, 0.0, 1},  // typed while the machine was starting
      {{pc::keys::kF1}, 1.5, 1},
      {{pc::keys::kUp}, 9.0, 3},
      {{pc::keys::kEscape, pc::KeyForAscii('a').value(), pc::keys::kEnter}, 5.0, 2},
  };
  for (const Case& c : cases) {
    pc::SimPc sim(pc::SimOptions::StartingAt(15, 10, 0));
    for (const pc::Key& key : c.keys) sim.PressKey(c.pressed_at, key);
    RandomGenerator random;
    double returned_after = 0;
    // No case expects -1, so a run that never gets past the lock screen fails the count below.
    int left = -1;
    pc::TextScreen after{};
    sim.Run(
        [&](pc::Pc& pc) {
          rt::Runtime rt(pc);
          ShowLockScreen(rt, random);
          returned_after = sim.Seconds();
          left = sim.PendingKeys();
          after = sim.Screen();
        },
        60);
    // The tolerance grows with the periods because their roundings to a tick add up.
    EXPECT_NEAR(returned_after, 4.0 * c.periods, 2 * c.periods * pc::kTickSeconds) << c.pressed_at;
    EXPECT_EQ(left, static_cast<int>(c.keys.size()) - 1) << c.pressed_at;
    EXPECT_FALSE(BoxAt(after).has_value()) << "the screen is left cleared";
  }
}

// The highest place: rows 19 to 23 and columns 37 to 69, and nothing scrolls.
TEST(LockScreen, BoxAtTheHighestPlaceStaysOnTheScreen) {
  std::optional<std::uint32_t> found;
  for (std::uint32_t tick = 0; tick < pc::timer::kTicksPerDay && !found; ++tick) {
    // A fresh generator for each tick, as the run below starts with one too; a model carried over
    // would find a time that does not give this place.
    RandomGenerator model;
    if (Draw(model, TimeAtTick(tick)) == Position{19, 37}) found = tick;
  }
  ASSERT_TRUE(found.has_value());
  const pc::DosTime time = pc::timer::DosTimeAt(*found);
  pc::SimPc sim(
      pc::SimOptions::StartingAt(time.hours, time.minutes, time.seconds, time.hundredths));
  pc::TextScreen shown;
  sim.At(1.0, [&](pc::SimPc& s) { shown = s.Screen(); });
  RandomGenerator random;
  sim.Run(
      [&](pc::Pc& pc) {
        rt::Runtime rt(pc);
        ShowLockScreen(rt, random);
      },
      2.0);
  ASSERT_TRUE(BoxAt(shown).has_value());
  EXPECT_EQ(*BoxAt(shown), (Position{19, 37}));
  EXPECT_EQ(shown.Character(23, 37), 0xC8);
  EXPECT_EQ(shown.Character(23, 69), 0xBC);
  EXPECT_EQ(shown.Text(24), std::string(80, ' '));
  EXPECT_EQ(shown.cursor_row, 24);
  EXPECT_EQ(shown.cursor_column, 1);
}

}  // namespace
}  // namespace talv
