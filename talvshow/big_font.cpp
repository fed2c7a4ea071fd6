#include "talvshow/big_font.h"

namespace talv {
namespace {

// Not constexpr: a drawing below that reaches it does not compile.
void BadDrawing() {}

// The pieces that the drawings are made of, with their code page 437 bytes.
struct Piece {
  char32_t drawn;
  std::uint8_t byte;
};
constexpr Piece kPieces[] = {
    {U' ', 0x20}, {U'═', 0xCD}, {U'║', 0xBA}, {U'╔', 0xC9}, {U'╗', 0xBB},
    {U'╚', 0xC8}, {U'╝', 0xBC}, {U'╠', 0xCC}, {U'╣', 0xB9}, {U'╦', 0xCB},
    {U'╩', 0xCA}, {U'╬', 0xCE}, {U'╡', 0xB5}, {U'²', 0xFD}, {U'■', 0xFE},
};

consteval std::uint8_t PieceByte(char32_t drawn) {
  for (const Piece& piece : kPieces) {
    if (piece.drawn == drawn) return piece.byte;
  }
  BadDrawing();
  return 0;
}

consteval char32_t NextCodePoint(const char*& utf8) {
  const auto lead = static_cast<unsigned char>(*utf8++);
  if (lead < 0x80) return lead;
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  auto code_point = static_cast<char32_t>(lead & (0x3F >> more));
  for (int i = 0; i < more; ++i) {
    code_point = code_point << 6 | (static_cast<unsigned char>(*utf8++) & 0x3F);
  }
  return code_point;
}

// A glyph from its drawing: rows 1 to 5 as they look, each at most width pieces; what a row
// leaves out, and the column after the width, are blanks.
consteval BigGlyph Glyph(std::uint8_t width, const char* row1 = "", const char* row2 = "",
                         const char* row3 = "", const char* row4 = "", const char* row5 = "") {
  if (width >= kBigGlyphRowBytes) BadDrawing();
  BigGlyph glyph{};
  glyph.width = width;
  const char* const drawing[kBigGlyphRows] = {row1, row2, row3, row4, row5};
  for (std::size_t row = 0; row < kBigGlyphRows; ++row) {
    glyph.rows[row].fill(' ');
    const char* utf8 = drawing[row];
    for (std::size_t column = 0; *utf8 != '\0'; ++column) {
      if (column >= width) BadDrawing();
      glyph.rows[row][column] = PieceByte(NextCodePoint(utf8));
    }
  }
  return glyph;
}

// Capitals stand on rows 1 to 4. Small letters have their body on rows 2 to 4, ascenders
// reach row 1, and only g, j, p and q, like "!", "," and ";", reach down to row 5. A dot is
// a small square.
// clang-format off
constexpr BigGlyph kFirstTable[] = {
    Glyph(2, "  ",  // 20h blank
             "  ",
             "  ",
             "  "),
    Glyph(1, "╦",  // 21h !
             "║",
             "║",
             "║",
             "■"),
    Glyph(3, "╦ ╦",  // 22h "
             "╝ ╝"),
    Glyph(3, "╦ ╦",  // 23h #
             "╬═╬",
             "╬═╬",
             "╩ ╩"),
    Glyph(3, "╔╬═",  // 24h $
             "╚╬╗",
             "═╬╝",
             " ╩"),
    Glyph(3, "■ ╔",  // 25h %
             " ╔╝",
             "╔╝",
             "╝ ■"),
    Glyph(0),  // 26h &
    Glyph(1, "╦",  // 27h '
             "╝"),
    Glyph(1, "╔",  // 28h (
             "║",
             "║",
             "╚"),
    Glyph(1, "╗",  // 29h )
             "║",
             "║",
             "╝"),
    Glyph(3, "╚╦╝",  // 2Ah *
             "═╬═",
             "╔╩╗"),
    Glyph(3, "",  // 2Bh +
             " ╦",
             "═╬═",
             " ╩"),
    Glyph(1, "",  // 2Ch ,
             "",
             "",
             "■",
             "╝"),
    Glyph(2, "",  // 2Dh -
             "",
             "══"),
    Glyph(1, "",  // 2Eh .
             "",
             "",
             "■"),
    Glyph(3, "  ╔",  // 2Fh /
             " ╔╝",
             "╔╝",
             "╝"),
    Glyph(3, "╔═╗",  // 30h 0
             "║╔╣",
             "╠╝║",
             "╚═╝"),
    Glyph(1, "╗",  // 31h 1
             "║",
             "║",
             "╩"),
    Glyph(3, "╔═╗",  // 32h 2
             "  ║",
             "╔═╝",
             "╚══"),
    Glyph(3, "══╗",  // 33h 3
             " ═╣",
             "  ║",
             "══╝"),
    Glyph(3, "╦ ╦",  // 34h 4
             "╚═╣",
             "  ║",
             "  ╩"),
    Glyph(3, "╦══",  // 35h 5
             "╚═╗",
             "  ║",
             "╚═╝"),
    Glyph(3, "╔══",  // 36h 6
             "╠═╗",
             "║ ║",
             "╚═╝"),
    Glyph(3, "══╗",  // 37h 7
             " ╔╝",
             " ║",
             " ╩"),
    Glyph(3, "╔═╗",  // 38h 8
             "╠═╣",
             "║ ║",
             "╚═╝"),
    Glyph(3, "╔═╗",  // 39h 9
             "╚═╣",
             "  ║",
             "══╝"),
    Glyph(1, "",  // 3Ah :
             "■",
             "",
             "■"),
    Glyph(1, "",  // 3Bh ;
             "■",
             "",
             "■",
             "╝"),
    Glyph(2, " ╔",  // 3Ch <
             "╔╝",
             "╚╗",
             " ╚"),
    Glyph(3, "",  // 3Dh =
             "═══",
             "",
             "═══"),
    Glyph(2, "╗",  // 3Eh >
             "╚╗",
             "╔╝",
             "╝"),
    Glyph(3, "╔═╗",  // 3Fh ?
             " ╔╝",
             " ║",
             " ■"),
    Glyph(4, "╔══╗",  // 40h @
             "║╔╗║",
             "║╚╩╝",
             "╚══"),
    Glyph(3, "╔═╗",  // 41h A
             "║ ║",
             "╠═╣",
             "╩ ╩"),
    Glyph(3, "╦═╗",  // 42h B
             "╠═╣",
             "║ ║",
             "╩═╝"),
    Glyph(3, "╔══",  // 43h C
             "║",
             "║",
             "╚══"),
    Glyph(3, "╦═╗",  // 44h D
             "║ ║",
             "║ ║",
             "╩═╝"),
    Glyph(3, "╔══",  // 45h E
             "╠═",
             "║",
             "╚══"),
    Glyph(3, "╔══",  // 46h F
             "╠═",
             "║",
             "╩"),
    Glyph(3, "╔══",  // 47h G
             "║",
             "║ ╗",
             "╚═╝"),
    Glyph(3, "╦ ╦",  // 48h H
             "╠═╣",
             "║ ║",
             "╩ ╩"),
    Glyph(1, "╦",  // 49h I
             "║",
             "║",
             "╩"),
    Glyph(3, "  ╦",  // 4Ah J
             "  ║",
             "╦ ║",
             "╚═╝"),
    Glyph(3, "╦╔╡",  // 4Bh K
             "╠╣",
             "║╚╗",
             "╩ ╩"),
    Glyph(3, "╦",  // 4Ch L
             "║",
             "║",
             "╩══"),
    Glyph(4, "╔╗╔╗",  // 4Dh M
             "║╚╝║",
             "║  ║",
             "╩  ╩"),
    Glyph(3, "╦═╗",  // 4Eh N
             "║ ║",
             "║ ║",
             "╩ ╩"),
    Glyph(3, "╔═╗",  // 4Fh O
             "║ ║",
             "║ ║",
             "╚═╝"),
    Glyph(3, "╦═╗",  // 50h P
             "╠═╝",
             "║",
             "╩"),
    Glyph(3, "╔═╗",  // 51h Q
             "║ ║",
             "║╔╝",
             "╚╝²"),
    Glyph(3, "╦═╗",  // 52h R
             "╠╦╝",
             "║╚╗",
             "╩ ╩"),
    Glyph(3, "╔══",  // 53h S
             "╚═╗",
             "  ║",
             "══╝"),
    Glyph(3, "═╦═",  // 54h T
             " ║",
             " ║",
             " ╩"),
    Glyph(3, "╦ ╦",  // 55h U
             "║ ║",
             "║ ║",
             "╚═╝"),
    Glyph(4, "╦  ╦",  // 56h V
             "║  ║",
             "╚╗╔╝",
             " ╚╝"),
    Glyph(4, "╦  ╦",  // 57h W
             "║  ║",
             "║╔╗║",
             "╚╝╚╝"),
    Glyph(3, "╦ ╦",  // 58h X
             "╚╦╝",
             "╔╩╗",
             "╩ ╩"),
    Glyph(3, "╦ ╦",  // 59h Y
             "╚╦╝",
             " ║",
             " ╩"),
    Glyph(3, "══╗",  // 5Ah Z
             " ╔╝",
             "╔╝",
             "╚══"),
};

constexpr BigGlyph kSmallLetters[] = {
    Glyph(3, "",  // 61h a
             "══╗",
             "╔═╣",
             "╚═╩"),
    Glyph(3, "╦",  // 62h b
             "╠═╗",
             "║ ║",
             "╩═╝"),
    Glyph(3, "",  // 63h c
             "╔══",
             "║",
             "╚══"),
    Glyph(3, "  ╦",  // 64h d
             "╔═╣",
             "║ ║",
             "╚═╩"),
    Glyph(3, "",  // 65h e
             "╔═╗",
             "╠═╝",
             "╚══"),
    Glyph(3, " ╔═",  // 66h f
             "═╬═",
             " ║",
             " ╩"),
    Glyph(3, "",  // 67h g
             "╔═╗",
             "║ ║",
             "╚═╣",
             "══╝"),
    Glyph(3, "╦",  // 68h h
             "╠═╗",
             "║ ║",
             "╩ ╩"),
    Glyph(1, "■",  // 69h i
             "╦",
             "║",
             "╩"),
    Glyph(2, " ■",  // 6Ah j
             " ╦",
             " ║",
             " ║",
             "═╝"),
    Glyph(3, "╦",  // 6Bh k
             "║╔═",
             "╠╣",
             "╩╚═"),
    Glyph(1, "╦",  // 6Ch l
             "║",
             "║",
             "╚"),
    Glyph(3, "",  // 6Dh m
             "╔╦╗",
             "║║║",
             "╩╩╩"),
    Glyph(3, "",  // 6Eh n
             "╦═╗",
             "║ ║",
             "╩ ╩"),
    Glyph(3, "",  // 6Fh o
             "╔═╗",
             "║ ║",
             "╚═╝"),
    Glyph(3, "",  // 70h p
             "╦═╗",
             "║ ║",
             "╠═╝",
             "╩"),
    Glyph(3, "",  // 71h q
             "╔═╦",
             "║ ║",
             "╚═╣",
             "  ╩"),
    Glyph(3, "",  // 72h r
             "╦╔═",
             "╠╝",
             "╩"),
    Glyph(3, "",  // 73h s
             "╔══",
             "╚═╗",
             "══╝"),
    Glyph(3, " ╦",  // 74h t
             "═╬═",
             " ║",
             " ╚═"),
    Glyph(3, "",  // 75h u
             "╦ ╦",
             "║ ║",
             "╚═╩"),
    Glyph(3, "",  // 76h v
             "╦ ╦",
             "║ ║",
             "╚╦╝"),
    Glyph(3, "",  // 77h w
             "╦╦╦",
             "║║║",
             "╚╩╝"),
    Glyph(3, "",  // 78h x
             "╚╦╝",
             "╔╩╗",
             "╩ ╩"),
    Glyph(3, "",  // 79h y
             "╦ ╦",
             "╚═╣",
             "══╝"),
    Glyph(3, "",  // 7Ah z
             "══╗",
             "╔═╝",
             "╚══"),
};
// clang-format on

constexpr std::uint8_t kFirstCode = 0x20;
constexpr std::uint8_t kFirstSmallLetter = 0x61;
static_assert(std::size(kFirstTable) == 0x5A - kFirstCode + 1);
static_assert(std::size(kSmallLetters) == 26);

}  // namespace

const BigGlyph* FindBigGlyph(std::uint8_t code) {
  if (code >= kFirstCode && code < kFirstCode + std::size(kFirstTable)) {
    return &kFirstTable[code - kFirstCode];
  }
  if (code >= kFirstSmallLetter && code < kFirstSmallLetter + std::size(kSmallLetters)) {
    return &kSmallLetters[code - kFirstSmallLetter];
  }
  return nullptr;
}

}  // namespace talv
