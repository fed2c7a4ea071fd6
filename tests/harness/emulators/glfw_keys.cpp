/*
 * Turns a key name or a typed character into the GLFW codes to press, through fixed tables and
 * ASCII arithmetic. GlfwKeys strips the modifiers from the front of a name, then looks up what is
 * left as a named key and last as a single character, for which it borrows GlfwKeysForCharacter.
 * Either function gives nothing rather than part of a combination.
 */
#include "tests/harness/emulators/glfw_keys.h"

#include <map>
#include <string_view>

namespace harness {
namespace {

// GLFW's codes for printable keys are the ASCII codes of their unshifted signs (capitals for
// the letters).
constexpr std::string_view kUnshifted = "`1234567890-=[]\\;',./";
// Position for position the shifted partner of kUnshifted, so the two strings must keep the same
// length and order: '@' stands at index 2 here and '2' at index 2 there.
constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>?";

const std::map<std::string, int>& NamedKeys() {
  static const std::map<std::string, int> keys = {
      {"space", 32},      {"Escape", 256},       {"Return", 257},       {"Tab", 258},
      {"BackSpace", 259}, {"Insert", 260},       {"Delete", 261},       {"Right", 262},
      {"Left", 263},      {"Down", 264},         {"Up", 265},           {"Prior", 266},
      {"Page_Up", 266},   {"Next", 267},         {"Page_Down", 267},    {"Home", 268},
      {"End", 269},       {"Pause", kGlfwPause}, {"Break", kGlfwPause}, {"F1", 290},
      {"F2", 291},        {"F3", 292},           {"F4", 293},           {"F5", 294},
      {"F6", 295},        {"F7", 296},           {"F8", 297},           {"F9", 298},
      {"F10", 299},       {"F11", 300},          {"F12", 301},          {"backslash", '\\'},
  };
  return keys;
}

const std::map<std::string, int>& Modifiers() {
  static const std::map<std::string, int> modifiers = {
      {"ctrl", kGlfwLeftControl}, {"shift", kGlfwLeftShift}, {"alt", kGlfwLeftAlt}};
  return modifiers;
}

}  // namespace

std::optional<std::vector<int>> GlfwKeysForCharacter(char character) {
  if (character >= 'a' && character <= 'z') return std::vector<int>{character - 'a' + 'A'};
  if (character >= 'A' && character <= 'Z') return std::vector<int>{kGlfwLeftShift, character};
  if (character == ' ') return std::vector<int>{' '};
  if (kUnshifted.find(character) != std::string_view::npos) return std::vector<int>{character};
  if (const auto at = kShifted.find(character); at != std::string_view::npos) {
    return std::vector<int>{kGlfwLeftShift, kUnshifted[at]};
  }
  return std::nullopt;
}

// "ctrl+c" gives {341, 67}: the part before the plus goes through Modifiers, and "c" becomes the
// code of 'C'.
std::optional<std::vector<int>> GlfwKeys(const std::string& xdotool_name) {
  std::vector<int> keys;
  std::string_view rest = xdotool_name;
  // A plus at the very end is no separator, so "ctrl++" leaves "+" as the key, which is then
  // refused because it needs shift.
  for (auto plus = rest.find('+'); plus != std::string_view::npos && plus + 1 < rest.size();
       plus = rest.find('+')) {
    const auto modifier = Modifiers().find(std::string(rest.substr(0, plus)));
    if (modifier == Modifiers().end()) return std::nullopt;
    keys.push_back(modifier->second);
    rest.remove_prefix(plus + 1);
  }
  if (const auto named = NamedKeys().find(std::string(rest)); named != NamedKeys().end()) {
    keys.push_back(named->second);
    return keys;
  }
  if (rest.size() != 1) return std::nullopt;
  // A name of one character is that key unshifted ("a", "1", "z" with shift+ for capitals).
  const auto typed = GlfwKeysForCharacter(rest[0]);
  // Two codes mean that the character brings its own shift, so "A" is refused and "shift+a" is the
  // way to write it.
  if (!typed || typed->size() != 1) return std::nullopt;
  keys.push_back(typed->front());
  return keys;
}

}  // namespace harness
