#include "talvshow/big_text.h"

#include <cstddef>

#include "pc/bios_video.h"
#include "talvshow/big_font.h"

namespace talv {
namespace {

namespace video = pc::bios_video;

constexpr std::uint16_t kLastStartColumn = 77;
constexpr std::size_t kTextLengthModulus = 256;

// Offsets are 16-bit, as in the segment: a position off the page wraps around inside it.
std::uint16_t CellOffset(std::uint16_t page, std::uint16_t row, std::uint16_t column) {
  return static_cast<std::uint16_t>((row - 1) * video::kTextRowBytes + (column - 1) * 2 +
                                    page * video::kTextPageBytes);
}

void DrawGlyph(pc::Pc& pc, const TextVideo& screen, const BigGlyph& glyph, std::uint16_t page,
               std::uint16_t row, std::uint16_t column, std::uint16_t attribute_high) {
  for (std::size_t line = 0; line < kBigGlyphRows; ++line) {
    std::uint16_t offset = CellOffset(page, static_cast<std::uint16_t>(row + line), column);
    for (std::size_t i = 0; i <= glyph.width && i < kBigGlyphRowBytes; ++i) {
      const std::uint8_t piece = glyph.rows[line][i];
      if (piece == 0) break;  // a zero byte ends the row
      WriteTextCell(pc, screen.status_port, pc::FarPtr{screen.segment, offset},
                    static_cast<std::uint16_t>(attribute_high | piece));
      offset = static_cast<std::uint16_t>(offset + 2);
    }
  }
}

}  // namespace

void DrawBigText(pc::Pc& pc, BigTextWriter& writer, std::uint16_t page, std::uint16_t row,
                 std::uint16_t& column, std::uint16_t attribute, pc::ByteView text) {
  const auto attribute_high = static_cast<std::uint16_t>((attribute & 0xFF) << 8);
  std::uint16_t at = column;
  const std::size_t length = text.size() % kTextLengthModulus;
  for (std::size_t i = 0; i < length; ++i) {
    std::uint16_t width = 0;
    if (const BigGlyph* glyph = FindBigGlyph(static_cast<std::uint8_t>(text[i]))) {
      DrawGlyph(pc, writer.video, *glyph, page, row, at, attribute_high);
      width = glyph->width;
    }
    at = static_cast<std::uint16_t>(at + width + 1);
    if (at > kLastStartColumn) {
      at = 1;
      row = static_cast<std::uint16_t>(row + kBigGlyphRows);
    }
  }
  column = static_cast<std::uint16_t>(at - 1);
}

}  // namespace talv
