// The title: the PCX picture in a 640 by 350 graphics mode on EGA and VGA displays, the text
// title with the product name in big letters on the others, each for six seconds.
#pragma once

#include <cstdint>

#include "talvshow/talvshow_program.h"

namespace talv {

enum class TitleKind { kColourPicture, kMonochromePicture, kText };

// By the first bit of the adapter set that holds: CGA, MDA text; EGA colour, mono picture; VGA
// colour, mono picture; Hercules, colour initial mode text; an empty set the colour picture.
TitleKind ChooseTitle(std::uint8_t adapters);

// Returns after the title time. A picture that cannot be shown ends the program at once with
// exit code 0, in text mode again.
void ShowTitle(TalvshowProgram& program);

}  // namespace talv
