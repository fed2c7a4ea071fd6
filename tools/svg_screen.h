// A text screen as an SVG picture: the cells in the PC's sixteen colours, blinking included.
#pragma once

#include <string>

#include "pc/emulated/text_screen.h"

namespace tools {

std::string ScreenToSvg(const pc::TextScreen& screen);

}  // namespace tools
