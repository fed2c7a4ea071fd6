// Terminal input to PC keys: what ncurses' get_wch reports, turned into the scan code and
// character that the keyboard interrupt would have stored for the same key.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/emulated/keys.h"

namespace pc {

struct TerminalInput {
  bool function_key = false;  // get_wch returned KEY_CODE_YES: value is a KEY_* code
  std::uint32_t value = 0;    // otherwise a character (UTF-8 already decoded)
};

// No key for input that a PC keyboard cannot type (characters outside code page 437, keys
// without a PC counterpart, KEY_RESIZE).
std::optional<Key> DecodeTerminalKey(TerminalInput input);

}  // namespace pc
