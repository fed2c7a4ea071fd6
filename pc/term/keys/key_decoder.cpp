#include "pc/term/keys/key_decoder.h"

#include <curses.h>

#include <array>
#include <utility>

#include "pc/emulated/cp437.h"

namespace pc {
namespace {

constexpr std::uint8_t kScanF1 = 0x3B, kScanF11 = 0x85;
constexpr std::uint8_t kScanShiftF1 = 0x54, kScanShiftF11 = 0x87;
constexpr std::uint8_t kScanCtrlF1 = 0x5E, kScanCtrlF11 = 0x89;

// F1..F10 have consecutive scan codes, F11 and F12 came later and sit elsewhere.
std::uint8_t FunctionScan(int index, std::uint8_t first, std::uint8_t eleventh) {
  return static_cast<std::uint8_t>(index < 10 ? first + index : eleventh + (index - 10));
}

std::optional<Key> FunctionKey(int code) {
  // Terminals report Shift with F1..F12 as F13..F24 and Ctrl as F25..F36.
  for (int index = 0; index < 12; ++index) {
    if (code == KEY_F(index + 1)) return Key{FunctionScan(index, kScanF1, kScanF11), 0};
    if (code == KEY_F(index + 13)) {
      return Key{FunctionScan(index, kScanShiftF1, kScanShiftF11), 0};
    }
    if (code == KEY_F(index + 25)) return Key{FunctionScan(index, kScanCtrlF1, kScanCtrlF11), 0};
  }
  return std::nullopt;
}

constexpr std::array<std::pair<int, Key>, 20> kEditingKeys = {{
    {KEY_UP, keys::kUp},
    {KEY_DOWN, keys::kDown},
    {KEY_LEFT, keys::kLeft},
    {KEY_RIGHT, keys::kRight},
    {KEY_HOME, keys::kHome},
    {KEY_END, keys::kEnd},
    {KEY_PPAGE, keys::kPageUp},
    {KEY_NPAGE, keys::kPageDown},
    {KEY_IC, keys::kInsert},
    {KEY_DC, keys::kDelete},
    // The keypad in application mode.
    {KEY_A1, keys::kHome},
    {KEY_A3, keys::kPageUp},
    {KEY_B2, Key{0x4C, 0}},
    {KEY_C1, keys::kEnd},
    {KEY_C3, keys::kPageDown},
    {KEY_ENTER, keys::kEnter},
    {KEY_BACKSPACE, keys::kBackspace},
    {KEY_BTAB, Key{0x0F, 0}},  // Shift-Tab
    {KEY_SLEFT, keys::kLeft},
    {KEY_SRIGHT, keys::kRight},
}};

std::optional<Key> CharacterKey(std::uint32_t character) {
  switch (character) {
    case '\r':
    case '\n':
      return keys::kEnter;
    case 0x08:
    case 0x7F:
      return keys::kBackspace;
    case '\t':
      return keys::kTab;
    case 0x1B:
      return keys::kEscape;
    // Ctrl with the keys around the letters.
    case 0x00:
      return Key{0x03, 0x00};  // Ctrl-@ (Ctrl-2)
    case 0x1C:
      return Key{0x2B, 0x1C};  // Ctrl-backslash
    case 0x1D:
      return Key{0x1B, 0x1D};  // Ctrl-]
    case 0x1E:
      return Key{0x07, 0x1E};  // Ctrl-^ (Ctrl-6)
    case 0x1F:
      return Key{0x0C, 0x1F};  // Ctrl-_ (Ctrl-minus)
    default:
      break;
  }
  if (character < 0x80) return KeyForAscii(static_cast<std::uint8_t>(character));
  // Typed as a character of the code page with no key of its own, as with Alt and the keypad.
  if (std::optional<std::uint8_t> byte = UnicodeToCp437(static_cast<char32_t>(character))) {
    return Key{0, *byte};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Key> DecodeTerminalKey(TerminalInput input) {
  if (!input.function_key) return CharacterKey(input.value);
  const int code = static_cast<int>(input.value);
  for (auto [terminal_code, key] : kEditingKeys) {
    if (terminal_code == code) return key;
  }
  return FunctionKey(code);
}

}  // namespace pc
