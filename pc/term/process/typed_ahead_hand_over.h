// How the keys typed ahead cross the exec of a hand-over: in a sealed memory file whose
// descriptor the next program inherits, named in TALV_TYPED_AHEAD, and which that program reads
// and closes as it starts. The keys themselves never stand in the environment, which the
// process shows to others (/proc/PID/environ) for its whole life however it changes its own.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace pc {

// Before the exec: the keys (scan code high, character low) in a descriptor that the next
// program inherits, named in the environment. False when none could be made; the keys are
// lost then, as keys typed into a machine that restarts.
bool PassTypedAhead(const std::vector<std::uint16_t>& keys);
// After an exec that failed: the descriptor closed and the name removed.
void WithdrawTypedAhead();
// At the start: the keys handed over, if any; the descriptor is closed and the name removed.
// A descriptor that is not such a sealed memory file (a name set by someone else) is left
// alone and gives none.
std::vector<std::uint16_t> TakeTypedAhead();

}  // namespace pc
