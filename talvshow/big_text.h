// Big letters: a text written on the text screen five rows high, each character from its glyph
// of the big-letter font, straight into video memory.
#pragma once

#include <cstdint>

#include "pc/bytes.h"
#include "pc/pc.h"
#include "talvshow/text_video.h"

namespace talv {

// The writer's screen, owned by the caller, who sets it from the adapters found (TextVideoFor)
// before the first call.
struct BigTextWriter {
  TextVideo video{};
};

// Writes the text (its length taken modulo 256) from row and column on, in the attribute's low
// byte, on the display page. Each character advances the column by its glyph's width + 1 (one
// without a glyph writes nothing and advances 1); a letter that starts at column 77 or before
// is drawn whole, and the next one past 77 wraps to column 1, five rows lower. The column
// variable gets the column at which a further letter would start, minus 1.
void DrawBigText(pc::Pc& pc, BigTextWriter& writer, std::uint16_t page, std::uint16_t row,
                 std::uint16_t& column, std::uint16_t attribute, pc::ByteView text);

}  // namespace talv
