/*
 * Builds the argument of QEMU's sendkey from a key name or a typed character, as one string with
 * its parts joined by hyphens. A name loses its modifiers from the front, and the rest is sought
 * among the named keys and then as a single unshifted character. Both public functions end in
 * PlainKey for letters, digits and signs; shift is added by itself only for typed characters.
 */
#include "tests/harness/emulators/qemu_keys.h"

#include <map>
#include <string_view>

namespace harness {
namespace {

// The unshifted signs of the US keyboard with QEMU's names for their keys, and what shift
// makes of each.
constexpr std::string_view kUnshifted = "`1234567890-=[]\\;',./";
// The sign at an index here is what shift makes of the one at the same index of kUnshifted, so
// both strings must change together.
constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>?";
// Holds the signs of kUnshifted that are not digits; a sign added there needs its key here too,
// because QemuKeyForCharacter relies on finding it.
const std::map<char, std::string>& SignKeys() {
  static const std::map<char, std::string> keys = {
      {'`', "grave_accent"},  {'-', "minus"},      {'=', "equal"},     {'[', "bracket_left"},
      {']', "bracket_right"}, {'\\', "backslash"}, {';', "semicolon"}, {'\'', "apostrophe"},
      {',', "comma"},         {'.', "dot"},        {'/', "slash"},
  };
  return keys;
}

const std::map<std::string, std::string>& NamedKeys() {
  static const std::map<std::string, std::string> keys = {
      {"space", "spc"},
      {"Escape", "esc"},
      {"Return", "ret"},
      {"Tab", "tab"},
      {"BackSpace", "backspace"},
      {"Insert", "insert"},
      {"Delete", "delete"},
      {"Right", "right"},
      {"Left", "left"},
      {"Down", "down"},
      {"Up", "up"},
      {"Prior", "pgup"},
      {"Page_Up", "pgup"},
      {"Next", "pgdn"},
      {"Page_Down", "pgdn"},
      {"Home", "home"},
      {"End", "end"},
      {"Pause", "pause"},
      {"Break", "pause"},
      {"F1", "f1"},
      {"F2", "f2"},
      {"F3", "f3"},
      {"F4", "f4"},
      {"F5", "f5"},
      {"F6", "f6"},
      {"F7", "f7"},
      {"F8", "f8"},
      {"F9", "f9"},
      {"F10", "f10"},
      {"F11", "f11"},
      {"F12", "f12"},
      {"backslash", "backslash"},
  };
  return keys;
}

const std::map<std::string, std::string>& Modifiers() {
  static const std::map<std::string, std::string> modifiers = {
      {"ctrl", "ctrl"}, {"shift", "shift"}, {"alt", "alt"}};
  return modifiers;
}

// The key of an unshifted character.
std::optional<std::string> PlainKey(char character) {
  if ((character >= 'a' && character <= 'z') || (character >= '0' && character <= '9')) {
    return std::string(1, character);
  }
  if (character == ' ') return "spc";
  if (const auto sign = SignKeys().find(character); sign != SignKeys().end()) return sign->second;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> QemuKeyForCharacter(char character) {
  if (character >= 'A' && character <= 'Z') {
    return "shift-" + std::string(1, static_cast<char>(character - 'A' + 'a'));
  }
  if (const auto at = kShifted.find(character); at != std::string_view::npos) {
    // '!' is at index 1, where kUnshifted has '1', so it gives "shift-1". PlainKey can be
    // dereferenced unchecked because it knows each character of kUnshifted, as a digit or through
    // SignKeys.
    return "shift-" + *PlainKey(kUnshifted[at]);
  }
  return PlainKey(character);
}

// "ctrl+Break" gives "ctrl-pause": each modifier is appended with its hyphen, then the key's own
// name.
std::optional<std::string> QemuKey(const std::string& xdotool_name) {
  std::string keys;
  std::string_view rest = xdotool_name;
  for (auto plus = rest.find('+'); plus != std::string_view::npos && plus + 1 < rest.size();
       plus = rest.find('+')) {
    const auto modifier = Modifiers().find(std::string(rest.substr(0, plus)));
    if (modifier == Modifiers().end()) return std::nullopt;
    keys += modifier->second + "-";
    rest.remove_prefix(plus + 1);
  }
  if (const auto named = NamedKeys().find(std::string(rest)); named != NamedKeys().end()) {
    return keys + named->second;
  }
  // An empty name and an unknown longer one both end here.
  if (rest.size() != 1) return std::nullopt;
  // A name of one character is that key unshifted ("a", "1"; shift+ for capitals).
  const auto plain = PlainKey(rest[0]);
  // PlainKey has no capitals or shifted signs, so "A" gives nothing while "shift+a" gives
  // "shift-a".
  if (!plain) return std::nullopt;
  return keys + *plain;
}

}  // namespace harness
