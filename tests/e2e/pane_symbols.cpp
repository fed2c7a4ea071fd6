#include "tests/e2e/pane_symbols.h"

#include <algorithm>
#include <thread>

namespace e2e {

std::u32string Decoded(const std::string& utf8) {
  std::u32string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + k < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    text.push_back(c);
    i += length;
  }
  return text;
}

bool IsBlock(char32_t c) {
  return c >= U'\u2580' && c <= U'\u259F';
}

Blocks BlocksIn(const std::vector<std::string>& pane) {
  Blocks blocks;
  for (int row = 0; row < static_cast<int>(pane.size()); ++row) {
    const std::u32string line = Decoded(pane[row]);
    bool any = false;
    for (int column = 0; column < static_cast<int>(line.size()); ++column) {
      if (!IsBlock(line[column])) continue;
      any = true;
      if (blocks.first_column < 0 || column < blocks.first_column) blocks.first_column = column;
      blocks.last_column = std::max(blocks.last_column, column);
    }
    if (any) blocks.rows.push_back(row);
  }
  return blocks;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  do {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

}  // namespace e2e
