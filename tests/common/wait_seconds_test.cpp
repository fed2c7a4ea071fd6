#include "common/wait_seconds.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/sim/sim_pc.h"

namespace talv {
namespace {

TEST(TimeOfDay, SecondsSinceMidnightFromTheDosClock) {
  pc::SimPc sim(pc::SimOptions::StartingAt(13, 45, 30, 50));
  pc::DosTime time{};
  float seconds = 0;
  sim.Run([&](pc::Pc& pc) {
    time = pc.DosGetTime();
    // Between two reads, so that the second is not a poll that waits for the next step.
    pc.PeekByte({0x40, 0x6C});
    seconds = TimeOfDay(pc);
  });
  const long hundredths =
      ((time.hours * 60L + time.minutes) * 60L + time.seconds) * 100L + time.hundredths;
  EXPECT_EQ(seconds, static_cast<float>(hundredths) / 100.0F);
  EXPECT_NEAR(seconds, 49530.5, 0.06);
}

TEST(WaitSeconds, LastsItsSecondsAtAnyTimeOfDayMidnightIncluded) {
  struct Case {
    pc::SimOptions start;
    float seconds;
  };
  const std::vector<Case> cases = {
      {pc::SimOptions::StartingAt(23, 59, 58), 4.0F},
      {pc::SimOptions::StartingAt(23, 59, 59, 99), 1.0F},
      {pc::SimOptions::StartingAt(12, 0, 0), 4.0F},
      {pc::SimOptions::StartingAt(0, 0, 0), 6.0F},
      {pc::SimOptions::StartingAt(23, 59, 55), 6.0F},
  };
  for (const Case& c : cases) {
    pc::SimPc sim(c.start);
    double started = 0, ended = 0;
    sim.Run(
        [&](pc::Pc& pc) {
          started = sim.Seconds();
          WaitSeconds(pc, c.seconds);
          ended = sim.Seconds();
        },
        60);
    const double lasted = ended - started;
    EXPECT_GE(lasted, c.seconds - pc::kTickSeconds) << c.start.hours << ":" << int{c.start.minutes};
    EXPECT_LE(lasted, c.seconds + pc::kTickSeconds + 0.001)
        << c.start.hours << ":" << int{c.start.minutes};
  }
}

TEST(WaitSeconds, WaitFromTwoSecondsBeforeMidnightEndsTwoSecondsAfter) {
  pc::SimPc sim(pc::SimOptions::StartingAt(23, 59, 58));
  pc::DosTime end{};
  sim.Run([&](pc::Pc& pc) {
    WaitSeconds(pc, 4.0F);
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
    WaitSeconds(pc, 0.0F);
    waits = sim.Waits();
  });
  EXPECT_EQ(waits, 0U);
  EXPECT_LT(sim.Seconds(), 0.001);
}

}  // namespace
}  // namespace talv
