// What MODELOG, resident under a program, noted: the BIOS tick count of each mode set, program
// start and file close, in the order they came.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dosbox {

struct ModeLogNote {
  std::uint16_t ax;  // the call's AX: AH the function, AL its mode or subfunction
  std::uint32_t ticks;
};

// The notes in MODELOG's output, a line each ("0010 0012A3F0").
std::vector<ModeLogNote> ModeLogNotes(const std::string& text);

// Seconds from one note to a later one, midnight between them too.
double SecondsBetween(const ModeLogNote& earlier, const ModeLogNote& later);

// The first note at or after `from` whose AX passes `wanted`.
template <typename Wanted>
std::optional<std::size_t> FindNote(const std::vector<ModeLogNote>& notes, std::size_t from,
                                    Wanted wanted) {
  for (std::size_t i = from; i < notes.size(); ++i) {
    if (wanted(notes[i].ax)) return i;
  }
  return std::nullopt;
}

}  // namespace dosbox
