// What one read of the keyboard yields: nothing, one character byte, or 0 and a scan code.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

struct KeyCode {
  std::uint8_t length = 0;  // 0: no key was waiting
  std::uint8_t bytes[2] = {0, 0};

  bool IsEmpty() const { return length == 0; }
  std::string_view view() const {
    return std::string_view(reinterpret_cast<const char*>(bytes), length);
  }
  friend bool operator==(const KeyCode& a, const KeyCode& b) { return a.view() == b.view(); }
};

}  // namespace pc
