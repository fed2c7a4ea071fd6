// PULSE: stays resident (DOS 31h) with a handler on the timer interrupt (08h, chained) that
// shows the low word of the BIOS tick count, in hex, in the last four cells of the bottom row of
// the text screen. It moves only while the CPU takes interrupts, so a screenshot shows whether a
// program that came after has turned them off; and a screenshot carries the machine's own time,
// the count that CLOCK reads.
#include "pc/bios_data_area.h"
#include "pc/dos/interrupt_hooks.h"
#include "pc/dos/program.h"
#include "pc/dos_functions.h"
#include "pc/interrupt_vectors.h"
#include "tests/dosbox/programs/bios_clock.h"
#include "tests/dosbox/programs/text_cells.h"

namespace {

// Stays on the vector for as long as DOSBox runs.
pc::dos::VectorHook timer_hook;

pc::dos::HandlerEnd OnTimer(pc::Registers&, void*) {
  // The BIOS counts this tick once the chain reaches it.
  const auto ticks = static_cast<std::uint16_t>(test_program::BiosTickCountLow() + 1);
  test_program::PutHex(24, 76, ticks, 4, 0x07);
  return pc::dos::HandlerEnd::kChain;
}

}  // namespace

extern "C" int pc_dos_main() {
  const std::uint16_t equipment = pc::dos::PeekWord(pc::bda::At(pc::bda::kEquipment));
  if ((equipment & pc::bda::kEquipmentVideoMask) == pc::bda::kEquipmentMono80) {
    test_program::text_segment = test_program::kMonochromeText;
  }
  if (!timer_hook.Hook(pc::vector::kTimer, OnTimer, nullptr)) return 255;
  pc::dos::RestoreBreakSetting();
  pc::Registers regs;
  regs.set_ah(pc::dos_function::kKeepResident);
  regs.dx = pc::dos::MemoryParagraphs();
  pc::dos::Dos(regs);
  return 254;  // DOS refused to keep us
}
