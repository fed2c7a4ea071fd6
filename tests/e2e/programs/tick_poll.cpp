// A program for the terminal PC's measurements: a handler on vector 1Ch writes the count of
// ticks into video memory on every tick while the program does nothing but poll the BIOS tick
// count, for TICK_POLL_SECONDS seconds (10 by default). Then it ends with exit code 0.
#include <cstdlib>

#include "pc/bios_data_area.h"
#include "pc/interrupt_vectors.h"
#include "pc/pc.h"
#include "pc/term/term_pc.h"

namespace {

constexpr std::uint8_t kBrightWhite = 0x0F;  // on black

struct Ticker {
  pc::FarPtr previous;
  std::uint16_t ticks = 0;
};

void OnTick(pc::Pc& pc, pc::Registers& regs, void* context) {
  Ticker& ticker = *static_cast<Ticker*>(context);
  ++ticker.ticks;
  // The count in five decimal digits at the top left, bright white.
  std::uint16_t value = ticker.ticks;
  for (int digit = 4; digit >= 0; --digit) {
    pc.PokeWord(pc::FarPtr{0xB800, static_cast<std::uint16_t>(digit * 2)},
                static_cast<std::uint16_t>(kBrightWhite << 8 | ('0' + value % 10)));
    value /= 10;
  }
  pc.CallVector(ticker.previous, regs);
}

void PollTheTickCount(pc::Pc& pc) {
  const char* seconds_text = std::getenv("TICK_POLL_SECONDS");
  const long seconds = seconds_text != nullptr ? std::strtol(seconds_text, nullptr, 10) : 10;
  const auto ticks = static_cast<std::uint32_t>(seconds * 1193180 / 65536);
  Ticker ticker;
  ticker.previous = pc.DosGetVector(pc::vector::kTimerTick);
  pc.DosSetVector(pc::vector::kTimerTick, pc.HandlerAddress(&OnTick, &ticker));
  const pc::FarPtr count = pc::bda::At(pc::bda::kTickCount);
  const std::uint16_t start = pc.PeekWord(count);
  while (static_cast<std::uint16_t>(pc.PeekWord(count) - start) < ticks) {
  }
  pc.DosSetVector(pc::vector::kTimerTick, ticker.previous);
  pc.DosTerminate(0);
}

}  // namespace

int main() {
  pc::TermPc machine;
  machine.Run(&PollTheTickCount);
}
