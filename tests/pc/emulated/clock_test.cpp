// The timer tick and the DOS time of day: ticks delivered at access points, vector 1Ch, the
// conversion that DOS makes, midnight, and polls of the clock that let time jump.
#include <gtest/gtest.h>

#include <vector>

#include "pc/bios_data_area.h"
#include "pc/emulated/dos_date.h"
#include "pc/emulated/timer.h"
#include "pc/sim/sim_pc.h"
#include "tests/support/bios_keys.h"

namespace pc {
namespace {

struct TimeCase {
  std::uint32_t ticks;
  DosTime time;
};

TEST(DosClockTest, TicksBecomeTheTimeOfDayAsDosComputesIt) {
  const TimeCase cases[] = {
      {0, {0, 0, 0, 0}},
      {1, {0, 0, 0, 5}},         // 0.0549 s
      {18, {0, 0, 0, 98}},       // 0.9887 s
      {19, {0, 0, 1, 4}},        // 1.0436 s
      {65543, {0, 59, 59, 98}},  // 3599.98 s
      {65544, {1, 0, 0, 3}},     // 3600.04 s
      {0x1800AF, {23, 59, 59, 94}},
  };
  for (const TimeCase& c : cases) {
    DosTime t = timer::DosTimeAt(c.ticks);
    EXPECT_EQ(t.hours, c.time.hours) << c.ticks;
    EXPECT_EQ(t.minutes, c.time.minutes) << c.ticks;
    EXPECT_EQ(t.seconds, c.time.seconds) << c.ticks;
    EXPECT_EQ(t.hundredths, c.time.hundredths) << c.ticks;
  }
}

TEST(DosClockTest, MachineStartsAtTheTimeAskedFor) {
  SimPc sim(SimOptions::StartingAt(23, 59, 58));
  DosTime t = sim.DosGetTime();
  EXPECT_EQ(t.hours, 23);
  EXPECT_EQ(t.minutes, 59);
  EXPECT_EQ(t.seconds, 58);
  EXPECT_LT(t.hundredths, 6);
}

double SecondsOfDay(const DosTime& t) {
  return ((t.hours * 60 + t.minutes) * 60 + t.seconds) + t.hundredths / 100.0;
}

TEST(DosClockTest, ClockPassesMidnightAndFlagsIt) {
  SimPc sim(SimOptions::StartingAt(23, 59, 58));
  std::vector<double> seen;
  RunResult result = sim.Run([&](Pc& pc) {
    double start = SecondsOfDay(pc.DosGetTime());
    for (;;) {
      double now = SecondsOfDay(pc.DosGetTime());
      if (seen.empty() || seen.back() != now) seen.push_back(now);
      double passed = now < start ? now - start + 86400 : now - start;
      if (passed >= 4) pc.DosTerminate(0);
    }
  });
  ASSERT_EQ(result.kind, RunResult::Kind::kExited);
  EXPECT_NEAR(result.seconds, 4.0, 0.06);
  ASSERT_GT(seen.size(), 70u);
  EXPECT_GT(seen.front(), 86397.9);
  EXPECT_LT(seen.back(), 2.1);
  // Every step of the clock was seen once, in order, about 1/18.2 s apart.
  for (std::size_t i = 1; i < seen.size(); ++i) {
    double step = seen[i] < seen[i - 1] ? seen[i] + 86400 - seen[i - 1] : seen[i] - seen[i - 1];
    EXPECT_NEAR(step, 0.055, 0.011) << i;
  }
}

TEST(DosClockTest, TickCountWrapsAtMidnightAndSetsTheFlag) {
  SimPc sim(SimOptions::StartingAt(23, 59, 59, 90));
  EXPECT_EQ(sim.TickCount(), 0x1800AFu);
  EXPECT_EQ(sim.PeekByte(FarPtr{0x40, 0x70}), 0);
  std::uint32_t ticks = 0;
  std::uint8_t flag = 0;
  const RunResult result = sim.Run(
      [&](Pc& pc) {
        while (sim.Seconds() < 0.2) testing::CheckKey(pc);
        ticks = sim.TickCount();
        flag = pc.PeekByte(FarPtr{0x40, 0x70});
        pc.DosTerminate(0);
      },
      0.3);
  ASSERT_EQ(result.kind, RunResult::Kind::kExited);
  EXPECT_LT(ticks, 4u);
  EXPECT_EQ(flag, 1);
}

// Each month's last day, the leap days of the Gregorian rule and the year's end: a month one
// day too long or short shows at its end only.
TEST(DosClockTest, MidnightTurnsTheDateToTheNextDayOfTheCalendar) {
  struct Case {
    DosDate day, next;
  };
  const Case cases[] = {
      {{2023, 1, 31}, {2023, 2, 1}},   {{2023, 2, 28}, {2023, 3, 1}},
      {{2024, 2, 28}, {2024, 2, 29}},  {{2024, 2, 29}, {2024, 3, 1}},
      {{2100, 2, 28}, {2100, 3, 1}},   {{2000, 2, 28}, {2000, 2, 29}},
      {{2023, 3, 31}, {2023, 4, 1}},   {{2023, 4, 30}, {2023, 5, 1}},
      {{2023, 5, 31}, {2023, 6, 1}},   {{2023, 6, 30}, {2023, 7, 1}},
      {{2023, 7, 31}, {2023, 8, 1}},   {{2023, 8, 31}, {2023, 9, 1}},
      {{2023, 9, 30}, {2023, 10, 1}},  {{2023, 10, 31}, {2023, 11, 1}},
      {{2023, 11, 30}, {2023, 12, 1}}, {{2023, 12, 31}, {2024, 1, 1}},
      {{2023, 4, 29}, {2023, 4, 30}},  {{2023, 12, 30}, {2023, 12, 31}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.day.year << "-" << +c.day.month << "-" << +c.day.day);
    const DosDate next = NextDay(c.day);
    EXPECT_EQ(next.year, c.next.year);
    EXPECT_EQ(next.month, c.next.month);
    EXPECT_EQ(next.day, c.next.day);
  }
}

TEST(DosClockTest, FirstReadOfTheClockDoesNotWait) {
  SimPc sim;
  DosTime a = sim.DosGetTime();
  sim.PeekByte(FarPtr{0, 0});
  DosTime b = sim.DosGetTime();
  EXPECT_EQ(a.hundredths, b.hundredths) << "something in between: no wait";
  EXPECT_EQ(sim.Waits(), 0u);
  DosTime c = sim.DosGetTime();
  EXPECT_EQ(sim.Waits(), 1u) << "the same value again with nothing in between waits";
  EXPECT_NE(b.hundredths, c.hundredths);
}

// A program that polls any part of the tick count waits for the next tick at its second look;
// a word that reaches past it, into the midnight flag, is no poll of it.
TEST(DosClockTest, ASecondLookAtAnyPartOfTheTickCountWaits) {
  struct Case {
    std::uint16_t offset;
    bool word;
    std::uint64_t waits;
  };
  const Case cases[] = {{0, true, 1}, {2, true, 1}, {3, false, 1}, {3, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "offset " << c.offset << (c.word ? " word" : " byte"));
    SimPc sim;
    const FarPtr at = bda::At(static_cast<std::uint16_t>(bda::kTickCount + c.offset));
    for (int look = 0; look < 2; ++look) c.word ? (void)sim.PeekWord(at) : (void)sim.PeekByte(at);
    EXPECT_EQ(sim.Waits(), c.waits);
  }
}

struct TickCounter {
  int ticks = 0;
  FarPtr previous;
  static void Handle(Pc& pc, Registers& regs, void* context) {
    auto& self = *static_cast<TickCounter*>(context);
    ++self.ticks;
    pc.CallVector(self.previous, regs);
  }
};

TEST(TimerTickTest, TicksCallVector1ChAboutEighteenTimesASecond) {
  SimPc sim;
  TickCounter counter;
  RunResult result = sim.Run([&](Pc& pc) {
    counter.previous = pc.DosGetVector(0x1C);
    pc.DosSetVector(0x1C, pc.HandlerAddress(TickCounter::Handle, &counter));
    while (counter.ticks < 91) testing::CheckKey(pc);
    pc.DosSetVector(0x1C, counter.previous);
    pc.DosTerminate(0);
  });
  EXPECT_EQ(result.kind, RunResult::Kind::kExited);
  EXPECT_NEAR(result.seconds, 91 * 65536.0 / 1193180, 0.001);
}

TEST(TimerTickTest, NoTickWhileInterruptsAreDisabledOrAHandlerRuns) {
  SimPc sim;
  struct Nested {
    int depth = 0, deepest = 0, ticks = 0;
    static void Handle(Pc& pc, Registers&, void* context) {
      auto& self = *static_cast<Nested*>(context);
      ++self.ticks;
      self.deepest = std::max(self.deepest, ++self.depth);
      for (int i = 0; i < 200000; ++i) pc.PeekByte(FarPtr{0, 0});  // longer than a tick
      --self.depth;
    }
  } nested;
  const std::uint32_t start_tick = sim.TickCount();
  RunResult result = sim.Run([&](Pc& pc) {
    pc.DosSetVector(0x1C, pc.HandlerAddress(Nested::Handle, &nested));
    pc.DisableInterrupts();
    std::uint32_t before = sim.TickCount();
    for (int i = 0; i < 200000; ++i) pc.PeekByte(FarPtr{0, 0});
    bool ticked_while_off = sim.TickCount() != before || nested.ticks != 0;
    pc.EnableInterrupts();
    while (nested.ticks < 8) testing::CheckKey(pc);
    pc.DosTerminate(ticked_while_off ? 1 : 0);
  });
  ASSERT_EQ(result.kind, RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(nested.deepest, 1);
  // Ticks that came while the slow handler ran reach it as one, but the clock keeps them all
  // (all but those of the last handler, which the run ended before delivering).
  const double handler_seconds = 200000 * 1e-6;
  EXPECT_NEAR(sim.TickCount() - start_tick, (result.seconds - handler_seconds) * 1193180 / 65536,
              1.0);
}

// A program may hook the timer's own vector: the BIOS's handler, which it chains to, counts the
// tick and calls vector 1Ch. A program that polls the tick count waits for the ticks.
TEST(TimerTickTest, VectorOf8hRunsBeforeTheBiosCountsAndCalls1Ch) {
  SimPc sim;
  TickCounter timer, tick;
  int polls = 0;
  RunResult result = sim.Run([&](Pc& pc) {
    timer.previous = pc.DosGetVector(0x08);
    tick.previous = pc.DosGetVector(0x1C);
    pc.DosSetVector(0x08, pc.HandlerAddress(TickCounter::Handle, &timer));
    pc.DosSetVector(0x1C, pc.HandlerAddress(TickCounter::Handle, &tick));
    const std::uint16_t start = pc.PeekWord(FarPtr{0x40, 0x6C});
    while (static_cast<std::uint16_t>(pc.PeekWord(FarPtr{0x40, 0x6C}) - start) < 36) ++polls;
    pc.DosSetVector(0x08, timer.previous);
    pc.DosSetVector(0x1C, tick.previous);
    pc.DosTerminate(0);
  });
  ASSERT_EQ(result.kind, RunResult::Kind::kExited);
  EXPECT_EQ(timer.ticks, 36);
  EXPECT_EQ(tick.ticks, 36);
  EXPECT_NEAR(result.seconds, 36 * 65536.0 / 1193180, 0.01);
  EXPECT_LT(polls, 3 * 36) << "the poll waits for each tick instead of spinning";
}

TEST(TimerTickTest, AHandlerOnVector8hThatDoesNotChainStopsTheCount) {
  SimPc sim;
  int ticks = 0;
  struct Swallow {
    static void Handle(Pc&, Registers&, void* context) { ++*static_cast<int*>(context); }
  };
  const std::uint32_t start = sim.TickCount();
  RunResult result = sim.Run(
      [&](Pc& pc) {
        pc.DosSetVector(0x08, pc.HandlerAddress(Swallow::Handle, &ticks));
        for (;;) testing::CheckKey(pc);
      },
      1.0);
  EXPECT_EQ(result.kind, RunResult::Kind::kStalled);
  EXPECT_GE(ticks, 17);
  EXPECT_EQ(sim.TickCount(), start) << "as on a PC: the BIOS never saw the ticks";
}

}  // namespace
}  // namespace pc
