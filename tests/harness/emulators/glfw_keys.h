// Keys for DOSBox-X of the npm package "emulators", whose sendKeyEvent takes GLFW key codes:
// the xdotool names that the DOSBox tests use ("a", "Return", "F1", "ctrl+c", "ctrl+Break") and
// the characters of typed text, each as the codes to press in order (modifiers first) and
// release in reverse. Nothing for a name or character that has no key here.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace harness {

inline constexpr int kGlfwLeftShift = 340;
inline constexpr int kGlfwLeftControl = 341;
inline constexpr int kGlfwLeftAlt = 342;
// The Pause key: with Ctrl held it is Break.
inline constexpr int kGlfwPause = 284;

std::optional<std::vector<int>> GlfwKeys(const std::string& xdotool_name);
// A character of US-English typing: a letter, a digit, a space or a sign of the keyboard.
std::optional<std::vector<int>> GlfwKeysForCharacter(char character);

}  // namespace harness
