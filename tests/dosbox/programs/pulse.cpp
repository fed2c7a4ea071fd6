// PULSE: stays resident (DOS 31h) with a handler on the timer interrupt (08h, chained) that
// shows the low word of the BIOS tick count, in hex, in the last four cells of the bottom row of
// the text screen. It moves only while the CPU takes interrupts, so a screenshot shows whether a
// program that came after has turned them off; and a screenshot carries the machine's own time,
// the count that CLOCK reads.
#include "pc/dos/interrupt_hooks.h"
#include "pc/dos/program.h"
#include "tests/dosbox/programs/text_cells.h"

namespace {

// Stays on the vector for as long as DOSBox runs.
pc::dos::VectorHook timer_hook;

pc::dos::HandlerEnd OnTimer(pc::dos::RegisterBlock&, void*) {
  // The BIOS counts this tick once the chain reaches it.
  const auto ticks = static_cast<std::uint16_t>(pc::dos::PeekWord(pc::FarPtr{0x40, 0x6C}) + 1);
  dosbox_test::PutHex(24, 76, ticks, 4, 0x07);
  return pc::dos::HandlerEnd::kChain;
}

}  // namespace

extern "C" int pc_dos_main() {
  constexpr std::uint16_t kVideoBits = 0x30, kMonochrome = 0x30;
  if ((pc::dos::PeekWord(pc::FarPtr{0x40, 0x10}) & kVideoBits) == kMonochrome) {
    dosbox_test::text_segment = dosbox_test::kMonochromeText;
  }
  if (!timer_hook.Hook(0x08, OnTimer, nullptr)) return 255;
  pc::dos::RestoreBreakSetting();
  pc::dos::RegisterBlock regs;
  regs.ax = 0x3100;
  regs.dx = pc::dos::MemoryParagraphs();
  pc::dos::Dos(regs);
  return 254;  // DOS refused to keep us
}
