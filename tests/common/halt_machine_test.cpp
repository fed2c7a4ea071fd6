/*
 * Halts a simulated PC after writing text through the runtime, then checks from outside the run
 * that it ended as halted, with interrupts off and the text still on the screen.
 */
#include "common/halt_machine.h"

#include <gtest/gtest.h>

#include "pc/sim/sim_pc.h"
#include "runtime/runtime.h"

namespace talv {
namespace {

TEST(HaltMachine, HaltsWithInterruptsDisabledAndTakesNoKey) {
  pc::SimPc sim;
  sim.PressKey(0.5, pc::keys::kEnter);
  const pc::RunResult result = sim.Run([&](pc::Pc& pc) {
    rt::Runtime rt(pc);
    rt.SetColours(12, 0);
    rt.MoveCursor(5, 5);
    rt.Write("kept");
    HaltMachine(rt.pc());
  });
  EXPECT_EQ(result.kind, pc::RunResult::Kind::kHalted);
  EXPECT_FALSE(sim.InterruptsEnabled());
  EXPECT_EQ(sim.Screen().Text(5, 5, 4), "kept");
}

}  // namespace
}  // namespace talv
