// QEMU's names for the keys that its monitor's sendkey presses ("ret", "ctrl-c", "ctrl-pause",
// "shift-a"), for keys named as xdotool names them ("Return", "ctrl+c", "ctrl+Pause", "F5"),
// as the other emulators' runs take them, and for the characters of a text.
#pragma once

#include <optional>
#include <string>

namespace harness {

// Nothing for a name that QEMU has no key for.
std::optional<std::string> QemuKey(const std::string& xdotool_name);
std::optional<std::string> QemuKeyForCharacter(char character);

}  // namespace harness
