// Lines of a panel that are put together while the program runs: padded with spaces to the
// panel's width, so that each covers the whole panel.
#pragma once

#include <cstddef>

#include "pc/bytes.h"

namespace talv {

// The text centred in the width (the odd space goes after it); a longer text is cut.
pc::ScreenLine CentredLine(pc::ByteView text, std::size_t width);
// The parts one after another from the left, then spaces; cut at the width.
pc::ScreenLine LeftLine(pc::ByteView first, pc::ByteView second, std::size_t second_column,
                        std::size_t width);

}  // namespace talv
