#include "pc/sim/scripted_input.h"

#include <algorithm>

namespace pc {

std::size_t ScriptedInput::Read(std::span<std::uint8_t> into) {
  if (endless_ && position_ == content_.size()) position_ = 0;
  const std::size_t count = std::min(into.size(), content_.size() - position_);
  std::copy_n(content_.begin() + static_cast<std::ptrdiff_t>(position_), count, into.begin());
  position_ += count;
  bytes_read_ += count;
  return count;
}

}  // namespace pc
