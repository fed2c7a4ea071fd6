#include "common/panel_line.h"

#include <algorithm>

namespace talv {

pc::ScreenLine CentredLine(pc::ByteView text, std::size_t width) {
  const pc::ByteView shown = text.substr(0, std::min(text.size(), width));
  pc::ScreenLine line;
  line.Resize((width - shown.size()) / 2, ' ');
  line.Append(shown);
  line.Resize(width, ' ');
  return line;
}

pc::ScreenLine LeftLine(pc::ByteView first, pc::ByteView second, std::size_t second_column,
                        std::size_t width) {
  pc::ScreenLine line(first);
  line.Resize(std::max(line.size(), second_column), ' ');
  line.Append(second);
  line.Resize(width, ' ');
  return line;
}

}  // namespace talv
