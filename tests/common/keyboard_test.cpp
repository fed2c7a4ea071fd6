/*
 * Schedules keys on a simulated PC's clock and checks two ways of consuming them: throwing away
 * whatever is waiting, and blocking until a key comes. The program runs in a callback that copies
 * what it sees into locals, which are checked after the run.
 */
#include "common/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/sim/sim_pc.h"
#include "runtime/runtime.h"

namespace talv {
namespace {

TEST(FlushKeyboard, DiscardsEveryKeyTypedBefore) {
  pc::SimPc sim;
  sim.TypeText(0.0, "abc", 0.01);
  sim.PressKey(0.05, pc::keys::kF1);
  int waiting_before = 0;
  pc::KeyCode after{};
  std::uint16_t head = 0, tail = 0;
  bool interrupts = false;
  sim.At(1.0, [&](pc::SimPc& s) { waiting_before = s.PendingKeys(); });
  const pc::RunResult result = sim.Run([&](pc::Pc& pc) {
    rt::Runtime rt(pc);
    // Let the keys arrive, as they would while the machine is busy elsewhere.
    while (sim.Seconds() < 1.5) rt.pc().PeekByte({0x40, 0x6C});
    FlushKeyboard(rt);
    head = rt.pc().PeekWord({0x40, 0x1A});
    tail = rt.pc().PeekWord({0x40, 0x1C});
    interrupts = sim.InterruptsEnabled();
    after = rt.ReadKeyNoWait();
  });
  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(waiting_before, 4);
  EXPECT_TRUE(after.IsEmpty());
  // Head and tail are both back at 40:001E, the start of the BIOS key buffer; equal pointers mean
  // it is empty.
  EXPECT_EQ(head, 0x001E);
  EXPECT_EQ(tail, 0x001E);
  EXPECT_TRUE(interrupts);
}

TEST(WaitForKey, TakesOneKeyAndGivesTwoBytesForKeysWithoutACharacter) {
  pc::SimPc sim;
  sim.PressKey(2.0, pc::keys::kF1);
  sim.PressKey(3.0, pc::keys::kEscape);
  sim.PressKey(3.0, pc::keys::kUp);
  std::vector<std::string> keys;
  double first_at = 0;
  int left = -1;
  sim.Run([&](pc::Pc& pc) {
    rt::Runtime rt(pc);
    keys.emplace_back(WaitForKey(rt).view());
    first_at = sim.Seconds();
    keys.emplace_back(WaitForKey(rt).view());
    left = sim.PendingKeys();
  });
  ASSERT_EQ(keys.size(), 2U);
  // The length is given because the text starts with a zero byte; without it the string would be
  // empty.
  EXPECT_EQ(keys[0], std::string("\0\x3B", 2));
  EXPECT_EQ(keys[1], "\x1B");
  EXPECT_GE(first_at, 2.0);
  // Three keys came and two were taken, so Up is still waiting.
  EXPECT_EQ(left, 1);
}

}  // namespace
}  // namespace talv
