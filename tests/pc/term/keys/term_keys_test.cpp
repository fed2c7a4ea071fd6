#include <curses.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "pc/term/keys/key_decoder.h"

namespace pc {
namespace {

struct KeyCase {
  const char* name;
  TerminalInput input;
  std::optional<Key> key;
};

TerminalInput Char(std::uint32_t value) {
  return {false, value};
}
TerminalInput Code(int value) {
  return {true, static_cast<std::uint32_t>(value)};
}

TEST(TermKeys, DecodeAsThePcKeyboard) {
  const KeyCase cases[] = {
      // Characters with the key that types them on a US layout.
      KeyCase{"a", Char('a'), Key{0x1E, 'a'}},
      KeyCase{"A", Char('A'), Key{0x1E, 'A'}},
      KeyCase{"z", Char('z'), Key{0x2C, 'z'}},
      KeyCase{"1", Char('1'), Key{0x02, '1'}},
      KeyCase{"0", Char('0'), Key{0x0B, '0'}},
      KeyCase{"space", Char(' '), keys::kSpace},
      KeyCase{"!", Char('!'), Key{0x02, '!'}},
      KeyCase{"~", Char('~'), Key{0x29, '~'}},
      // Enter, Backspace, Tab and Escape whichever way the terminal sends them.
      KeyCase{"CR", Char('\r'), keys::kEnter},
      KeyCase{"LF", Char('\n'), keys::kEnter},
      KeyCase{"KEY_ENTER", Code(KEY_ENTER), keys::kEnter},
      KeyCase{"DEL", Char(0x7F), keys::kBackspace},
      KeyCase{"BS", Char(0x08), keys::kBackspace},
      KeyCase{"KEY_BACKSPACE", Code(KEY_BACKSPACE), keys::kBackspace},
      KeyCase{"tab", Char('\t'), keys::kTab},
      KeyCase{"shift-tab", Code(KEY_BTAB), Key{0x0F, 0}},
      KeyCase{"escape", Char(0x1B), keys::kEscape},
      // Ctrl: the terminal's raw mode makes these keys, and they keep their letter's scan code.
      KeyCase{"ctrl-a", Char(0x01), Key{0x1E, 0x01}},
      KeyCase{"ctrl-c", Char(0x03), Key{0x2E, 0x03}},
      KeyCase{"ctrl-z", Char(0x1A), Key{0x2C, 0x1A}},
      KeyCase{"ctrl-backslash", Char(0x1C), Key{0x2B, 0x1C}},
      KeyCase{"ctrl-@", Char(0x00), Key{0x03, 0x00}},
      // Keys without a character.
      KeyCase{"F1", Code(KEY_F(1)), keys::kF1},
      KeyCase{"F10", Code(KEY_F(10)), keys::kF10},
      KeyCase{"F11", Code(KEY_F(11)), keys::kF11},
      KeyCase{"F12", Code(KEY_F(12)), keys::kF12},
      KeyCase{"shift-F1", Code(KEY_F(13)), Key{0x54, 0}},
      KeyCase{"shift-F12", Code(KEY_F(24)), Key{0x88, 0}},
      KeyCase{"ctrl-F10", Code(KEY_F(34)), Key{0x67, 0}},
      KeyCase{"ctrl-F11", Code(KEY_F(35)), Key{0x89, 0}},
      KeyCase{"up", Code(KEY_UP), keys::kUp},
      KeyCase{"down", Code(KEY_DOWN), keys::kDown},
      KeyCase{"left", Code(KEY_LEFT), keys::kLeft},
      KeyCase{"right", Code(KEY_RIGHT), keys::kRight},
      KeyCase{"home", Code(KEY_HOME), keys::kHome},
      KeyCase{"end", Code(KEY_END), keys::kEnd},
      KeyCase{"keypad end", Code(KEY_C1), keys::kEnd},
      KeyCase{"page up", Code(KEY_PPAGE), keys::kPageUp},
      KeyCase{"page down", Code(KEY_NPAGE), keys::kPageDown},
      KeyCase{"insert", Code(KEY_IC), keys::kInsert},
      KeyCase{"delete", Code(KEY_DC), keys::kDelete},
      // Characters of the code page typed in UTF-8 come without a scan code.
      KeyCase{"e acute", Char(U'é'), Key{0, 0x82}},
      KeyCase{"pound", Char(U'£'), Key{0, 0x9C}},
      KeyCase{"box corner", Char(U'╔'), Key{0, 0xC9}},
      KeyCase{"smiley", Char(U'☺'), Key{0, 0x01}},
      // Nothing a PC keyboard could type.
      KeyCase{"euro", Char(U'€'), std::nullopt},
      KeyCase{"emoji", Char(0x1F600), std::nullopt},
      KeyCase{"resize", Code(KEY_RESIZE), std::nullopt},
      KeyCase{"F13 beyond ctrl", Code(KEY_F(37)), std::nullopt},
      KeyCase{"mouse", Code(KEY_MOUSE), std::nullopt},
  };
  for (const KeyCase& c : cases) {
    std::optional<Key> key = DecodeTerminalKey(c.input);
    if (!c.key) {
      EXPECT_FALSE(key.has_value()) << c.name;
    } else if (!key) {
      ADD_FAILURE() << c.name << ": no key";
    } else {
      EXPECT_EQ(key->scan, c.key->scan) << c.name;
      EXPECT_EQ(key->ascii, c.key->ascii) << c.name;
    }
  }
}

// The US layout row by row, unshifted and shifted: the scan codes count along each row of
// keys, so every printable character is checked against where its key sits.
TEST(TermKeys, EveryPrintableCharacterHasTheScanCodeOfItsKey) {
  struct Row {
    std::uint8_t first_scan;
    const char* keys;
    const char* shifted;
  };
  const Row rows[] = {
      {0x02, "1234567890-=", "!@#$%^&*()_+"},
      {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
      {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
      {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
      {0x39, " ", " "},
  };
  int checked = 0;
  for (const Row& row : rows) {
    for (const char* keys : {row.keys, row.shifted}) {
      for (std::uint8_t i = 0; keys[i] != '\0'; ++i) {
        const auto character = static_cast<std::uint8_t>(keys[i]);
        const std::optional<Key> key = DecodeTerminalKey(Char(character));
        ASSERT_TRUE(key.has_value()) << keys[i];
        EXPECT_EQ(key->scan, row.first_scan + i) << keys[i];
        EXPECT_EQ(key->ascii, character) << keys[i];
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 94 + 2) << "each of 21h..7Eh once, the space twice";
}

}  // namespace
}  // namespace pc
