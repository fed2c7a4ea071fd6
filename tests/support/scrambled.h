// A password file's content as the tests build and read it: scrambled, or unscrambled, with the
// build's key settings (the operation is its own inverse).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/password_scrambler.h"
#include "key_settings.h"

namespace talv::testing {

inline std::string Scrambled(std::string_view clear) {
  std::string bytes(clear);
  ScrambleFileContent(
      std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()),
      kPasswordKeyText);
  return bytes;
}

}  // namespace talv::testing
