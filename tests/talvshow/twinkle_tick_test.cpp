// The twinkle on the timer tick: where its passes begin, how often they run, the busy flag, and
// the chain to the handler that stood on vector 1Ch before.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pc/emulated/timer.h"
#include "talvshow/twinkle_effect.h"
#include "title_bench.h"

namespace talv {
namespace {

using testing::TickWatch;
using testing::WaitTicks;

struct OffsetCase {
  std::uint16_t step;
  std::vector<std::uint16_t> after_each_tick;  // the start offset of the next pass
};

std::vector<std::uint16_t> Counting(int from, int to, int by) {
  std::vector<std::uint16_t> values;
  for (int v = from; v <= to; v += by) values.push_back(static_cast<std::uint16_t>(v));
  return values;
}

std::vector<std::uint16_t> Then(std::vector<std::uint16_t> values,
                                std::initializer_list<std::uint16_t> more) {
  values.insert(values.end(), more);
  return values;
}

class TwinkleStartOffsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(TwinkleStartOffsets, MoveOnByTheStepModuloSevenAndWrapPastTheStep) {
  const OffsetCase& c = GetParam();
  pc::SimPc sim;
  TwinkleEffect effect;
  effect.video = testing::kColourTextVideo;
  TickWatch watch;
  std::vector<std::uint16_t> seen;
  watch.on_tick = [&] { seen.push_back(effect.start_offset); };
  sim.Run([&](pc::Pc& pc) {
    watch.Install(pc);
    TwinkleStart(pc, effect, 1, 1, 23, 80, 0, c.step, 1);
    EXPECT_EQ(effect.start_offset, 0) << "the first fill ends where the offsets wrap";
    WaitTicks(sim, static_cast<std::uint32_t>(c.after_each_tick.size()));
    TwinkleStop(pc, effect);
  });
  EXPECT_EQ(seen, c.after_each_tick);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TwinkleStartOffsets,
    ::testing::Values(OffsetCase{89, Then(Counting(5, 85, 5), {0, 5})},  // 0, 5, ... 85, 0
                      OffsetCase{14, Then(Counting(1, 14, 1), {0, 1})},  // divisible by 7: by 1
                      OffsetCase{3, {3, 0, 3, 0}}));

struct SpeedCase {
  std::uint16_t speed;
  std::vector<int> ticks_with_a_pass;  // of the first nine
};

class TwinkleSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(TwinkleSpeed, RunsAPassEverySpeedthTickAndChainsOnEveryTick) {
  pc::SimPc sim;
  TwinkleEffect effect;
  effect.video = testing::kColourTextVideo;
  TickWatch watch;
  std::vector<int> passes;
  std::uint16_t last_offset = 0;
  watch.on_tick = [&] {
    if (effect.start_offset != last_offset) passes.push_back(watch.ticks);
    last_offset = effect.start_offset;
  };
  sim.Run([&](pc::Pc& pc) {
    watch.Install(pc);
    TwinkleStart(pc, effect, 1, 1, 23, 80, 0, 89, GetParam().speed);
    WaitTicks(sim, 9);
    TwinkleStop(pc, effect);
  });
  EXPECT_EQ(passes, GetParam().ticks_with_a_pass);
  EXPECT_EQ(watch.ticks, 9);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TwinkleSpeed,
                         ::testing::Values(SpeedCase{0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                                           SpeedCase{1, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                                           SpeedCase{3, {3, 6, 9}}));

// Two ticks arrive in the middle of the pass that the first tick after the start runs, as they
// can on a PC, where the handler runs with interrupts enabled.
TEST(TwinkleTick, ATickThatComesDuringAPassStartsNoSecondOne) {
  pc::SimPc sim;
  TwinkleEffect effect;
  effect.video = testing::kColourTextVideo;
  TickWatch watch;
  std::vector<bool> busy_when_nested;
  const double first_tick = static_cast<double>(pc::timer::TickMicros(1)) / 1e6;
  for (double after : {10e-6, 20e-6}) {
    sim.At(first_tick + after, [&](pc::SimPc& s) {
      busy_when_nested.push_back(effect.busy);
      pc::Registers regs;
      s.CallVector(s.DosGetVector(pc::vector::kTimerTick), regs);
    });
  }
  std::uint16_t offset_after_tick = 0;
  sim.Run([&](pc::Pc& pc) {
    watch.Install(pc);
    TwinkleStart(pc, effect, 1, 1, 23, 80, 0, 89, 1);
    WaitTicks(sim, 1);
    offset_after_tick = effect.start_offset;
    TwinkleStop(pc, effect);
  });
  ASSERT_EQ(busy_when_nested, (std::vector<bool>{true, true})) << "both came during the pass";
  EXPECT_EQ(offset_after_tick, 5) << "one pass, not two or three";
  EXPECT_EQ(watch.ticks, 3) << "every tick still chains";
  EXPECT_FALSE(effect.busy);
}

// The first fill and the erasing pass run from the program, not from a tick: a tick that comes
// meanwhile runs no pass, and still reaches the handler that was there before.
TEST(TwinkleTick, ATickDuringTheFirstFillOrTheErasingPassStillChains) {
  struct Case {
    const char* what;
    bool stop;  // the tick comes during the erasing pass, else during the first fill
  };
  for (const Case c : {Case{"first fill", false}, Case{"erasing pass", true}}) {
    pc::SimPc sim;
    TwinkleEffect effect;
    effect.video = testing::kColourTextVideo;
    TickWatch watch;
    bool during = false;
    // 20 microseconds in: each pass writes hundreds of cells, a microsecond each at least.
    const auto tick_soon = [&] {
      sim.At(sim.Seconds() + 20e-6, [&](pc::SimPc& s) {
        during = effect.busy && (c.stop ? effect.erasing : effect.first_fill);
        pc::Registers regs;
        s.CallVector(s.DosGetVector(pc::vector::kTimerTick), regs);
      });
    };
    sim.Run([&](pc::Pc& pc) {
      watch.Install(pc);
      if (!c.stop) tick_soon();
      TwinkleStart(pc, effect, 1, 1, 23, 80, 0, 89, 1);
      if (c.stop) tick_soon();
      TwinkleStop(pc, effect);
    });
    EXPECT_TRUE(during) << c.what << ": the tick came during it";
    EXPECT_EQ(watch.ticks, 1) << c.what;
  }
}

TEST(TwinkleTick, NoPassWhileBusyButTheChainedHandlerStillRuns) {
  pc::SimPc sim;
  TwinkleEffect effect;
  effect.video = testing::kColourTextVideo;
  TickWatch watch;
  std::vector<std::uint16_t> seen;
  watch.on_tick = [&] { seen.push_back(effect.start_offset); };
  sim.Run([&](pc::Pc& pc) {
    watch.Install(pc);
    TwinkleStart(pc, effect, 1, 1, 23, 80, 0, 89, 1);
    effect.busy = true;  // as if a pass were under way
    WaitTicks(sim, 3);
    effect.busy = false;
    WaitTicks(sim, 2);
    TwinkleStop(pc, effect);
  });
  EXPECT_EQ(seen, (std::vector<std::uint16_t>{0, 0, 0, 5, 10}));
}

}  // namespace
}  // namespace talv
