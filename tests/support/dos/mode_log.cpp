/*
 * Parses MODELOG's output into notes and gives the time between two.
 */
#include "tests/support/dos/mode_log.h"

#include <sstream>

#include "tests/harness/emulators/machine_clock.h"

namespace dosbox {

using namespace harness;

std::vector<ModeLogNote> ModeLogNotes(const std::string& text) {
  std::vector<ModeLogNote> notes;
  std::istringstream lines(text);
  std::string ax, ticks;
  // Both fields are hex: "0010 0012A3F0" gives ax 16. A last word without its partner ends the
  // loop unread.
  while (lines >> ax >> ticks) {
    notes.push_back({static_cast<std::uint16_t>(std::stoul(ax, nullptr, 16)),
                     static_cast<std::uint32_t>(std::stoul(ticks, nullptr, 16))});
  }
  return notes;
}

double SecondsBetween(const ModeLogNote& earlier, const ModeLogNote& later) {
  return ClockSeconds(earlier.ticks, later.ticks);
}

}  // namespace dosbox
