// Which bytes a key at the lock's prompt gives as part of a password. A password that a script
// hands TALVSET must be one that the owner can then type at the lock, or the lock is shut for
// good after three tries.
#pragma once

#include <cstdint>

namespace talv {

// Every byte but these: 0 (keys without a character give 0 and a scan code, which no password
// file can hold), 13 (ENTER ends the entry), 10 (the terminal sends Ctrl-J as ENTER) and 7Fh
// (the terminal's DEL is Backspace, which gives 8).
constexpr bool KeyGivesByte(std::uint8_t byte) {
  return byte != 0x00 && byte != 0x0A && byte != 0x0D && byte != 0x7F;
}

}  // namespace talv
