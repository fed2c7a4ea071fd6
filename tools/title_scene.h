// The title pictures of TALVSHOW, drawn from the design in title_design.h: one for 16 colours and
// one for 2, from the same shapes.
#pragma once

#include <string>

#include "tools/indexed_image.h"

namespace tools {

struct TitleFonts {
  std::string title;  // the product's name
  std::string text;   // the version line
};

struct TitlePicture {
  IndexedImage image;
  Palette16 palette;
};

TitlePicture DrawColourTitle(const TitleFonts& fonts);
TitlePicture DrawTwoColourTitle(const TitleFonts& fonts);

}  // namespace tools
