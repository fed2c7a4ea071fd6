// Whether what a program has written so far holds a whole picture of a way of drawing: a sixel
// picture (ESC P ... ESC \) or a kitty one (ESC _G ... ESC \, its last chunk m=0, not kitty's
// query a=q) that has ended, or for symbols a screenful of them.
#pragma once

#include <string_view>

namespace terminals {

bool HoldsWholePicture(std::string_view output, std::string_view graphics);

}  // namespace terminals
