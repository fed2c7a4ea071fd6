// The information screen: the product's information box in the middle of the screen, with the
// twinkle around it.
#pragma once

#include "pc/bytes.h"
#include "talvshow/talvshow_program.h"

namespace talv {

// Draws the box with the title text centred on its second row, and starts the twinkle; returns
// at once, the twinkle going on from the timer tick.
void ShowInformationScreen(TalvshowProgram& program, pc::ByteView title);

}  // namespace talv
