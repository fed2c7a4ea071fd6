// What the terminals must show, from the simulated PC running the same programs: the title
// picture as the planes hold it, the information screen, and TALVSET's first screen in a fresh
// installation.
#pragma once

#include "pc/emulated/text_screen.h"
#include "tests/harness/images/xwd_image.h"

namespace terminals {

using namespace harness;

RgbImage TitlePicture();             // 640 by 350, the colour title while it shows
pc::TextScreen InformationScreen();  // the box on the stars, once the title has gone
pc::TextScreen TalvsetScreen();      // asking for the new password, none set yet

}  // namespace terminals
