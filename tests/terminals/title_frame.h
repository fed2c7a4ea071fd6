// The title picture in a terminal's window where it belongs: the simulated PC's title, the
// frame that the terminal's cells give it, and screenshots until the window shows it there.
#pragma once

#include <chrono>

#include "tests/terminals/picture_match.h"
#include "tests/terminals/stage_case.h"

namespace terminals {

const RgbImage& Title();  // the simulated PC's, made once

// Screenshots until the picture is right in its frame or the limit has passed; the judgement
// of the last one.
PictureMatch TitleShown(TerminalWindow& window, Protocol protocol, std::chrono::milliseconds limit);

}  // namespace terminals
