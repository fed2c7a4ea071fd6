// The twinkle: small stars in changing colours sprinkled over a rectangle of the text screen and
// moved on from the timer tick, around one inner rectangle that is never written. The title
// program waits while it runs by itself.
#pragma once

#include <cstdint>

#include "pc/far_ptr.h"
#include "pc/pc.h"
#include "talvshow/text_video.h"

namespace talv {

// The effect's whole state, owned by the caller; the tick handler gets it as its context, so it
// must stay in place while the effect runs. Rows and columns count from 1.
struct TwinkleEffect {
  std::uint16_t top = 0, left = 0, bottom = 0, right = 0;
  std::uint16_t background = 0;  // kept times 16: the high half of a text attribute
  std::uint16_t step = 0;        // bytes of video memory between two cells of one pass
  std::uint16_t speed = 0;       // kept minus 1: ticks to let pass between two passes
  // Nothing is excluded while all four are 0.
  std::uint16_t exclusion_top = 0, exclusion_left = 0, exclusion_bottom = 0, exclusion_right = 0;
  std::uint16_t last_offset = 0;      // of the rectangle's bottom-right cell
  std::uint16_t start_offset = 0;     // where the next pass begins
  std::uint16_t character_index = 0;  // in the character cycle, kept from pass to pass
  std::uint8_t colour_counter = 0;    // 0 to 15, kept from pass to pass
  std::uint16_t countdown = 0;        // ticks left before the next pass
  bool active = false;                // the tick runs passes
  bool busy = false;                  // a pass is running: a tick starts no other
  bool erasing = false;               // the running pass blanks instead of drawing
  bool first_fill = false;            // passes repeat until the start offset wraps
  pc::FarPtr saved_tick_vector{};     // null while the tick is not hooked
  TextVideo video{};                  // the caller's: TextVideoFor the adapters found
  std::uint16_t columns = 0;          // of the text mode, read on the first start
};

// Sets the rectangle that is never written; it takes effect with the next pass and stays set
// across starts and stops.
void TwinkleExclude(TwinkleEffect& effect, std::uint16_t top, std::uint16_t left,
                    std::uint16_t bottom, std::uint16_t right);

// Hooks the timer tick (vector 1Ch) and sprinkles the whole rectangle at once; returns with the
// effect running, a pass every speed-th tick (speed 0 runs one on every tick too). A running
// effect is erased first and starts afresh.
void TwinkleStart(pc::Pc& pc, TwinkleEffect& effect, std::uint16_t top, std::uint16_t left,
                  std::uint16_t bottom, std::uint16_t right, std::uint16_t background,
                  std::uint16_t step, std::uint16_t speed);

// Blanks the rectangle outside the exclusion (light grey on the background) and puts the tick
// vector back as it was. Does nothing unless the effect runs.
void TwinkleStop(pc::Pc& pc, TwinkleEffect& effect);

}  // namespace talv
