// Reading a tmux pane for what graphics frames leave there: block elements, the symbols that a
// frame is drawn in on a terminal without pictures.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

std::u32string Decoded(const std::string& utf8);
bool IsBlock(char32_t c);

// Where the pane shows block elements: the rows, and the columns from the first to the last.
struct Blocks {
  std::vector<int> rows;
  int first_column = -1;
  int last_column = -1;
};

Blocks BlocksIn(const std::vector<std::string>& pane);

// Polls the condition until it holds or the limit has passed.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace e2e
