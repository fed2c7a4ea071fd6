// A program for the terminal PC's end-to-end tests: it looks for a key again and again, as the
// programs' key waits do, with a handler on vector 1Ch counting the ticks when KEY_WAIT_HOOK is
// set. When the key comes it shows how far the tick count and DOS's clock moved while it
// waited and how often the handler ran; the next key ends it with exit code 0. With
// KEY_WAIT_GRAPHICS set it waits in EGA mode 10h, its screen upright white and black stripes,
// drawn by the terminal PC's pictures unless KEY_WAIT_NO_PICTURES leaves them out of its machine.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pc/bios_data_area.h"
#include "pc/bios_video.h"
#include "pc/bios_video_functions.h"
#include "pc/emulated/timer.h"
#include "pc/interrupt_vectors.h"
#include "pc/pc.h"
#include "pc/term/pictures/graphics_renderer.h"
#include "pc/term/term_pc.h"
#include "tests/support/bios_keys.h"

namespace {

void OnTick(pc::Pc& pc, pc::Registers& regs, void* context) {
  ++*static_cast<std::uint32_t*>(context);
  (void)pc;
  (void)regs;
}

constexpr std::uint8_t kLightGrey = 0x07;  // on black

void Show(pc::Pc& pc, std::uint16_t row, const std::string& text) {
  for (std::size_t column = 0; column < text.size(); ++column) {
    pc.PokeWord(
        pc::FarPtr{pc::bios_video::kColourTextSegment,
                   static_cast<std::uint16_t>((row * 80 + column) * 2)},
        static_cast<std::uint16_t>(kLightGrey << 8 | static_cast<std::uint8_t>(text[column])));
  }
}

std::uint32_t TickCount(pc::Pc& pc) {
  const pc::FarPtr low = pc::bda::At(pc::bda::kTickCount);
  const pc::FarPtr high{low.segment, static_cast<std::uint16_t>(low.offset + 2)};
  return pc.PeekWord(low) | static_cast<std::uint32_t>(pc.PeekWord(high)) << 16;
}

std::uint32_t Hundredths(pc::Pc& pc) {
  const pc::DosTime t = pc.DosGetTime();
  return ((t.hours * 60U + t.minutes) * 60U + t.seconds) * 100U + t.hundredths;
}

// Stripes 4 pixels wide, written to every plane at once (the BIOS leaves the map mask so).
void ShowStripes(pc::Pc& pc) {
  pc::Registers regs;
  regs.set_ah(pc::bios_video::kSetMode);
  regs.set_al(pc::bios_video::kEgaColourGraphics);
  pc.VideoService(regs);
  constexpr std::uint16_t kBytes = 640 / 8 * 350;
  for (std::uint16_t offset = 0; offset < kBytes; ++offset) {
    pc.PokeByte(pc::FarPtr{pc::bios_video::kGraphicsSegment, offset}, 0xF0);
  }
}

void WaitForKey(pc::Pc& pc) {
  while (!pc::testing::TakeKey(pc)) {
  }
}

void WaitAndTell(pc::Pc& pc) {
  std::uint32_t calls = 0;
  const pc::FarPtr saved = pc.DosGetVector(pc::vector::kTimerTick);
  if (std::getenv("KEY_WAIT_HOOK") != nullptr) {
    pc.DosSetVector(pc::vector::kTimerTick, pc.HandlerAddress(&OnTick, &calls));
  }
  const std::uint32_t ticks = TickCount(pc);
  const std::uint32_t hundredths = Hundredths(pc);
  const bool graphics = std::getenv("KEY_WAIT_GRAPHICS") != nullptr;
  if (graphics) {
    ShowStripes(pc);
  } else {
    Show(pc, 0, "WAITING FOR A KEY");
  }
  WaitForKey(pc);
  using pc::kHundredthsPerDay, pc::timer::kTicksPerDay;
  const std::uint32_t ticks_passed = (TickCount(pc) + kTicksPerDay - ticks) % kTicksPerDay;
  const std::uint32_t clock_passed =
      (Hundredths(pc) + kHundredthsPerDay - hundredths) % kHundredthsPerDay;
  const std::uint32_t calls_seen = calls;
  pc.DosSetVector(pc::vector::kTimerTick, saved);
  Show(pc, 1,
       "TICKS " + std::to_string(ticks_passed) + " HUNDREDTHS " + std::to_string(clock_passed) +
           " CALLS " + std::to_string(calls_seen) + " END");
  WaitForKey(pc);
  pc.DosTerminate(0);
}

}  // namespace

int main() {
  pc::TermPc machine(std::getenv("KEY_WAIT_NO_PICTURES") ? nullptr : pc::MakeGraphicsRenderer);
  machine.Run(&WaitAndTell);
}
