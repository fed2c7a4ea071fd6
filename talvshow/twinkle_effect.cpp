#include "talvshow/twinkle_effect.h"

#include <string_view>

#include "pc/bios_video.h"
#include "pc/interrupt_vectors.h"

namespace talv {
namespace {

// The stars and the gaps between them, in the order they are sprinkled: small bullet, middle
// dot, plus, bullet and full stop.
constexpr std::string_view kCharacterCycle = "\xF9   \xFA   +   \x07    .   ";
static_assert(kCharacterCycle.size() == 21);
constexpr std::uint8_t kColours = 16;
constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kLightGrey = 7;
// The start offset moves on by the step modulo this from pass to pass.
constexpr std::uint16_t kStartOffsetModulus = 7;

bool Excluded(const TwinkleEffect& t, std::uint16_t row, std::uint16_t column) {
  return column >= t.exclusion_left && column <= t.exclusion_right && row >= t.exclusion_top &&
         row <= t.exclusion_bottom;
}

void VisitCell(pc::Pc& pc, TwinkleEffect& t, std::uint16_t cell) {
  const auto row = static_cast<std::uint16_t>(cell / t.columns + 1);
  const auto column = static_cast<std::uint16_t>(cell % t.columns + 1);
  if (row < t.top || row > t.bottom || column < t.left || column > t.right) return;
  if (Excluded(t, row, column)) return;
  const auto character =
      t.erasing ? kBlank : static_cast<std::uint8_t>(kCharacterCycle[t.character_index]);
  const std::uint8_t colour = t.erasing ? kLightGrey : t.colour_counter;
  const auto attribute = static_cast<std::uint8_t>(t.background + colour);
  WriteTextCell(pc, t.video.status_port,
                pc::FarPtr{t.video.segment, static_cast<std::uint16_t>(cell * 2)},
                static_cast<std::uint16_t>(attribute << 8 | character));
  t.colour_counter = static_cast<std::uint8_t>((t.colour_counter + 1) % kColours);
  t.character_index = static_cast<std::uint16_t>((t.character_index + 1) % kCharacterCycle.size());
}

// Offsets count bytes of video memory, so an odd one still names the cell it falls in.
void Pass(pc::Pc& pc, TwinkleEffect& t) {
  const std::uint16_t advance = t.erasing ? 2 : t.step;
  if (t.columns != 0) {
    for (std::uint32_t d = t.start_offset; d <= t.last_offset; d += advance) {
      VisitCell(pc, t, static_cast<std::uint16_t>(d / 2));
      if (advance == 0) break;  // a step of 0 would stay on its cell for ever
    }
  }
  std::uint16_t shift = t.step % kStartOffsetModulus;
  if (shift == 0) shift = 1;
  // Wider than the offset, so that a step near 65535 still wraps.
  const std::uint32_t next = std::uint32_t{t.start_offset} + shift;
  if (next > t.step) {
    t.start_offset = 0;
    t.first_fill = false;
  } else {
    t.start_offset = static_cast<std::uint16_t>(next);
  }
}

void RunPasses(pc::Pc& pc, TwinkleEffect& t) {
  t.countdown = t.speed;
  do {
    Pass(pc, t);
  } while (t.first_fill);
}

// The active flag goes before the erasing pass, so that no tick pass overlaps it.
void Erase(pc::Pc& pc, TwinkleEffect& t) {
  t.busy = true;
  t.erasing = true;
  t.start_offset = 0;
  t.active = false;
  RunPasses(pc, t);
  t.erasing = false;
  t.busy = false;
}

void TwinkleTick(pc::Pc& pc, pc::Registers& regs, void* context) {
  TwinkleEffect& t = *static_cast<TwinkleEffect*>(context);
  pc.EnableInterrupts();
  if (t.active) {
    if (t.countdown != 0) {
      --t.countdown;
    } else if (!t.busy) {
      t.busy = true;
      RunPasses(pc, t);
      t.busy = false;
    }
  }
  pc.CallVector(t.saved_tick_vector, regs);
}

}  // namespace

void TwinkleExclude(TwinkleEffect& effect, std::uint16_t top, std::uint16_t left,
                    std::uint16_t bottom, std::uint16_t right) {
  effect.exclusion_top = top;
  effect.exclusion_left = left;
  effect.exclusion_bottom = bottom;
  effect.exclusion_right = right;
}

void TwinkleStart(pc::Pc& pc, TwinkleEffect& effect, std::uint16_t top, std::uint16_t left,
                  std::uint16_t bottom, std::uint16_t right, std::uint16_t background,
                  std::uint16_t step, std::uint16_t speed) {
  // The tick stays hooked: the vector saved at the first start is the one to put back.
  if (effect.active) Erase(pc, effect);
  if (effect.columns == 0) effect.columns = pc::bios_video::GetCurrentMode(pc).columns;

  effect.top = top;
  effect.left = left;
  effect.bottom = bottom;
  effect.right = right;
  effect.step = step;
  effect.last_offset = static_cast<std::uint16_t>(((bottom - 1) * effect.columns + right - 1) * 2);
  effect.speed = speed == 0 ? 0 : static_cast<std::uint16_t>(speed - 1);
  effect.character_index = 0;
  effect.start_offset = 0;
  effect.colour_counter = 0;
  effect.background = static_cast<std::uint16_t>(background * 16);

  if (effect.saved_tick_vector.IsNull()) {
    effect.saved_tick_vector = pc.DosGetVector(pc::vector::kTimerTick);
    pc.DosSetVector(pc::vector::kTimerTick, pc.HandlerAddress(&TwinkleTick, &effect));
  }

  // Not yet active: ticks during the first fill only chain.
  effect.first_fill = true;
  effect.busy = true;
  RunPasses(pc, effect);
  effect.busy = false;
  effect.active = true;
}

void TwinkleStop(pc::Pc& pc, TwinkleEffect& effect) {
  if (!effect.active) return;
  Erase(pc, effect);
  pc.DosSetVector(pc::vector::kTimerTick, effect.saved_tick_vector);
  effect.saved_tick_vector = pc::FarPtr{};
}

}  // namespace talv
