#include "common/wait_seconds.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <vector>

#include "pc/emulated/timer.h"
#include "pc/sim/sim_pc.h"

namespace talv {
namespace {

TEST(TimeOfDay, SecondsSinceMidnightFromTheDosClock) {
  pc::SimPc sim(pc::SimOptions::StartingAt(13, 45, 30, 50));
  pc::DosTime time{};
  Binary32 seconds;
  sim.Run([&](pc::Pc& pc) {
    time = pc.DosGetTime();
    // Between two reads, so that the second is not a poll that waits for the next step.
    pc.PeekByte({0x40, 0x6C});
    seconds = TimeOfDay(pc);
  });
  const long hundredths =
      ((time.hours * 60L + time.minutes) * 60L + time.seconds) * 100L + time.hundredths;
  EXPECT_EQ(seconds.bits(), std::bit_cast<std::uint32_t>(static_cast<float>(hundredths) / 100.0F));
  EXPECT_NEAR(std::bit_cast<float>(seconds.bits()), 49530.5, 0.06);
}

static_assert(FLT_EVAL_METHOD == 0, "the reference needs float arithmetic done in float");

using pc::kHundredthsPerDay;

// The time of day and the wait's decision in the host's float arithmetic.
float FloatTimeOfDay(std::uint32_t hundredths) {
  return static_cast<float>(hundredths) / 100.0F;
}
bool FloatWaitIsOver(float start, float now, float seconds) {
  float passed = now - start;
  if (now < start) passed += 86400.0F;
  return passed >= seconds;
}

TEST(TimeOfDay, EveryHundredthOfTheDayIsTheFloatQuotient) {
  std::uint32_t wrong = 0, first_wrong = 0;
  for (std::uint32_t hundredths = 0; hundredths < kHundredthsPerDay; ++hundredths) {
    const auto expected = std::bit_cast<std::uint32_t>(FloatTimeOfDay(hundredths));
    if (TimeOfDay(hundredths).bits() != expected && wrong++ == 0) first_wrong = hundredths;
  }
  EXPECT_EQ(wrong, 0U) << "the first at " << first_wrong;
}

// The starts that the wait's decision is tried from: every one, except in the sanitizer build,
// which would take a minute for them and takes every 17th instead (17 and 100 have no common
// factor, so every hundredth of a second comes up); there too every start in the last seven
// seconds before midnight, whose waits end after it.
#ifndef TALV_CLOCK_START_STRIDE
#define TALV_CLOCK_START_STRIDE 1
#endif
constexpr std::uint32_t kStartStride = TALV_CLOCK_START_STRIDE;
constexpr std::uint32_t NextStart(std::uint32_t start) {
  return start + (start >= kHundredthsPerDay - 700 ? 1 : kStartStride);
}

// For every start of a wait, the delta in hundredths after which it is over: the float
// arithmetic makes it 100 or 101 hundredths a second, so the deltas around that show both the
// decision and its smallest delta. The clock wraps at midnight.
TEST(WaitSeconds, EndsAtTheSameHundredthAsTheFloatWaitFromEveryStart) {
  std::vector<Binary32> ours(kHundredthsPerDay);
  std::vector<float> theirs(kHundredthsPerDay);
  for (std::uint32_t h = 0; h < kHundredthsPerDay; ++h) {
    ours[h] = TimeOfDay(h);
    theirs[h] = FloatTimeOfDay(h);
  }
  for (std::uint32_t seconds : {1U, 2U, 4U, 6U}) {
    const Binary32 wait = Binary32::FromInteger(seconds);
    const auto float_wait = static_cast<float>(seconds);
    const std::uint32_t first = seconds * 100 - 1, last = seconds * 100 + 1;
    std::uint32_t tried = 0, wrong = 0, first_wrong = 0, unbracketed = 0;
    for (std::uint32_t start = 0; start < kHundredthsPerDay; start = NextStart(start)) {
      ++tried;
      for (std::uint32_t delta = first; delta <= last; ++delta) {
        const std::uint32_t now = (start + delta) % kHundredthsPerDay;
        const bool expected = FloatWaitIsOver(theirs[start], theirs[now], float_wait);
        if (WaitIsOver(ours[start], ours[now], wait) != expected && wrong++ == 0) {
          first_wrong = start;
        }
        if ((delta == first && expected) || (delta == last && !expected)) ++unbracketed;
      }
    }
    EXPECT_EQ(wrong, 0U) << seconds << " s, the first from " << first_wrong;
    EXPECT_EQ(unbracketed, 0U) << seconds << " s: the float wait ends outside the deltas tried";
    EXPECT_GE(tried, kHundredthsPerDay / kStartStride);
  }
}

// The machine may sleep through a wait until shortly before its end: the wait still ends on the
// tick that a reading of the clock at every tick, in the host's float arithmetic, ends it on,
// from every start in the last ticks before midnight and from starts all over the day, and
// the machine waits a few times a wait rather than at every tick.
TEST(WaitSeconds, SleepsThroughTheWaitAndEndsOnTheTickThatPollingEndsOn) {
  std::vector<std::uint32_t> starts;
  for (std::uint32_t tick = pc::timer::kTicksPerDay - 150; tick < pc::timer::kTicksPerDay; ++tick) {
    starts.push_back(tick);
  }
  for (std::uint32_t tick = 0; tick < pc::timer::kTicksPerDay; tick += 997) starts.push_back(tick);
  pc::SimPc sim;
  for (std::uint32_t seconds : {1U, 4U, 6U}) {
    for (std::uint32_t start : starts) {
      const float begun = FloatTimeOfDay(pc::HundredthsSinceMidnight(pc::timer::DosTimeAt(start)));
      std::uint32_t polled = start;
      while (!FloatWaitIsOver(
          begun, FloatTimeOfDay(pc::HundredthsSinceMidnight(pc::timer::DosTimeAt(polled))),
          static_cast<float>(seconds))) {
        polled = (polled + 1) % pc::timer::kTicksPerDay;
      }
      pc::SimOptions options;
      options.machine.start_tick = start;
      sim.Reset(options);
      pc::DosTime end{};
      sim.Run([&](pc::Pc& pc) {
        WaitSeconds(pc, Binary32::FromInteger(seconds));
        end = pc::timer::DosTimeAt(static_cast<pc::EmulatedPc&>(pc).TickCount());
      });
      ASSERT_EQ(pc::HundredthsSinceMidnight(end),
                pc::HundredthsSinceMidnight(pc::timer::DosTimeAt(polled)))
          << seconds << " s from tick " << start;
      ASSERT_LE(sim.Waits(), 3U) << seconds << " s from tick " << start;
    }
  }
}

TEST(WaitSeconds, LastsItsSecondsAtAnyTimeOfDayMidnightIncluded) {
  struct Case {
    pc::SimOptions start;
    std::uint32_t seconds;
  };
  const std::vector<Case> cases = {
      {pc::SimOptions::StartingAt(23, 59, 58), 4}, {pc::SimOptions::StartingAt(23, 59, 59, 99), 1},
      {pc::SimOptions::StartingAt(12, 0, 0), 4},   {pc::SimOptions::StartingAt(0, 0, 0), 6},
      {pc::SimOptions::StartingAt(23, 59, 55), 6},
  };
  for (const Case& c : cases) {
    pc::SimPc sim(c.start);
    double started = 0, ended = 0;
    sim.Run(
        [&](pc::Pc& pc) {
          started = sim.Seconds();
          WaitSeconds(pc, Binary32::FromInteger(c.seconds));
          ended = sim.Seconds();
        },
        60);
    const double lasted = ended - started;
    const pc::DosTime at = pc::timer::DosTimeAt(c.start.machine.start_tick);
    EXPECT_GE(lasted, c.seconds - pc::kTickSeconds) << int{at.hours} << ":" << int{at.minutes};
    EXPECT_LE(lasted, c.seconds + pc::kTickSeconds + 0.001)
        << int{at.hours} << ":" << int{at.minutes};
  }
}

TEST(WaitSeconds, WaitFromTwoSecondsBeforeMidnightEndsTwoSecondsAfter) {
  pc::SimPc sim(pc::SimOptions::StartingAt(23, 59, 58));
  pc::DosTime end{};
  sim.Run([&](pc::Pc& pc) {
    WaitSeconds(pc, Binary32::FromInteger(4));
    end = pc.DosGetTime();
  });
  EXPECT_EQ(end.hours, 0);
  EXPECT_EQ(end.minutes, 0);
  EXPECT_EQ(end.seconds, 2);
}

TEST(WaitSeconds, ZeroReturnsAtOnce) {
  pc::SimPc sim(pc::SimOptions::StartingAt(10, 0, 0));
  std::uint64_t waits = 99;
  sim.Run([&](pc::Pc& pc) {
    WaitSeconds(pc, Binary32{});
    waits = sim.Waits();
  });
  EXPECT_EQ(waits, 0U);
  EXPECT_LT(sim.Seconds(), 0.001);
}

}  // namespace
}  // namespace talv
