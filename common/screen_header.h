// The title panel and the maker panel that the prompt, denial and lock-out screens and the
// missing-files notice show.
#pragma once

#include <cstdint>

#include "runtime/runtime.h"

namespace talv {

// The notice shows the maker panel one row higher than the prompt screens, with a blank line
// below it.
enum class MakerPanelPlace : std::uint8_t { kPromptScreens, kNotice };

// Both panels in the current colour.
void DrawHeaderPanels(rt::Runtime& rt, MakerPanelPlace place);

// The header of the prompt screens: both panels in bright white on black, then leaves the
// colour at 7 on 8 (light grey on black).
void ScreenHeader(rt::Runtime& rt);

}  // namespace talv
