#include "common/masked_entry.h"

#include <array>
#include <cstdint>

#include "common/fixed_text.h"
#include "common/keyboard.h"
#include "common/screen_procedures.h"
#include "pc/ascii.h"
#include "runtime/colours.h"

namespace talv {

namespace colour = rt::colour;
namespace {

constexpr std::uint8_t kFieldRow = 13;
constexpr std::uint8_t kFieldColumn = 2;

constexpr auto kFieldLine = [] {
  FixedText<76> line;
  line.Run('\x10').Run(' ', 74).Run('\x11');
  return line;
}();
static_assert(kFieldLine.Full());

// A space, the stars and a space, centred on the field's row; each echo covers the one before.
void DrawEcho(rt::Runtime& rt, std::size_t stars) {
  std::array<char, kMaxEchoStars + 2> echo{};
  echo[0] = ' ';
  for (std::size_t i = 1; i <= stars; ++i) echo[i] = '*';
  echo[stars + 1] = ' ';
  const pc::ByteView text(echo.data(), stars + 2);
  rt.SetColours(colour::kWhite, colour::kBlack);
  rt.MoveCursor(kFieldRow, static_cast<std::uint8_t>(CentreColumn(text)));
  rt.WriteLine(text);
}

}  // namespace

void DrawEntryField(rt::Runtime& rt) {
  rt.SetColours(colour::kWhite + colour::kBlink, colour::kBlack);
  PrintAt(rt, kFieldRow, kFieldColumn, kFieldLine.view());
}

void ReadMaskedEntry(rt::Runtime& rt, PasswordText& typed) {
  typed.clear();
  std::size_t keys = 0;
  for (;;) {
    // Keys typed while the previous echo was drawn are lost, as at the lock's prompt.
    FlushKeyboard(rt);
    const pc::KeyCode key = WaitForKey(rt);
    if (key.length == 1 && key.bytes[0] == pc::ascii::kCarriageReturn) return;
    ++keys;
    DrawEcho(rt, keys < kMaxEchoStars ? keys : kMaxEchoStars);
    typed.Append(key.view());
  }
}

}  // namespace talv
