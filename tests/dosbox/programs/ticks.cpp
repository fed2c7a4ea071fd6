// TICKS: hooks the timer tick (1Ch) and the timer interrupt (08h), both chaining to what was
// there, counts each into video memory for 18 BIOS ticks (about a second), unhooks, and then
// checks that the vectors are back, that our handlers are no longer called, that the BIOS
// clock still moves and that DOS still answers. Exit code: the 1Ch count (below 250) when all
// of that holds, otherwise 250 and up for the check that failed. Shows "UNHOOKED" and waits
// for a key before it ends.
#include "pc/dos/interrupt_hooks.h"
#include "pc/dos/real_mode.h"
#include "pc/dos_functions.h"
#include "pc/interrupt_vectors.h"
#include "tests/dosbox/programs/bios_clock.h"
#include "tests/dosbox/programs/text_cells.h"

namespace {

struct Counts {
  volatile std::uint16_t timer = 0;  // 08h
  volatile std::uint16_t tick = 0;   // 1Ch
};

pc::dos::HandlerEnd OnTimer(pc::Registers&, void* context) {
  auto& counts = *static_cast<Counts*>(context);
  counts.timer = static_cast<std::uint16_t>(counts.timer + 1);
  test_program::PutHex(3, 10, counts.timer, 4, 0x0A);
  return pc::dos::HandlerEnd::kChain;
}

pc::dos::HandlerEnd OnTick(pc::Registers&, void* context) {
  auto& counts = *static_cast<Counts*>(context);
  counts.tick = static_cast<std::uint16_t>(counts.tick + 1);
  test_program::PutHex(2, 10, counts.tick, 4, 0x0B);
  return pc::dos::HandlerEnd::kChain;
}

void WaitBiosTicks(std::uint16_t count) {
  const std::uint16_t start = test_program::BiosTickCountLow();
  while (static_cast<std::uint16_t>(test_program::BiosTickCountLow() - start) < count) {
  }
}

}  // namespace

extern "C" int pc_dos_main() {
  test_program::StartTextScreen();
  test_program::PutText(2, 0, "1Ch", 0x07);
  test_program::PutText(3, 0, "08h", 0x07);
  Counts counts;
  pc::dos::VectorHook tick_hook;
  pc::dos::VectorHook timer_hook;
  if (!tick_hook.Hook(pc::vector::kTimerTick, OnTick, &counts) ||
      !timer_hook.Hook(pc::vector::kTimer, OnTimer, &counts)) {
    return 255;
  }
  WaitBiosTicks(18);
  timer_hook.Unhook();
  tick_hook.Unhook();
  const std::uint16_t tick = counts.tick;
  const std::uint16_t timer = counts.timer;
  if (!(pc::dos::GetVector(pc::vector::kTimerTick) == tick_hook.previous())) return 251;
  if (!(pc::dos::GetVector(pc::vector::kTimer) == timer_hook.previous())) return 252;
  const std::uint16_t before = test_program::BiosTickCountLow();
  WaitBiosTicks(3);
  if (counts.tick != tick || counts.timer != timer) return 253;
  if (test_program::BiosTickCountLow() == before) return 254;
  pc::Registers regs;
  regs.set_ah(pc::dos_function::kGetVersion);
  pc::dos::Dos(regs);
  if (regs.al() < 2) return 250;
  test_program::PutText(5, 0, "UNHOOKED", 0x0F);
  test_program::ReadKey();
  return tick < 250 ? tick : 249;
}
