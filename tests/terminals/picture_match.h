// Whether a screenshot shows a picture in a rectangle of it: the mean colour of coarse blocks
// compared with the same blocks of the picture scaled to the rectangle. Blocks forgive the
// terminal's scaling and colour quantisation; a shear, false colours, stripes or a picture in
// the wrong place change whole blocks. The rectangle may lie a few pixels off where the cells
// put it (rounding, sixel bands): the best rectangle near it is the one judged.
#pragma once

#include <string>

#include "tests/harness/images/xwd_image.h"

namespace terminals {

using namespace harness;

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct PictureMatch {
  PixelRect rect;              // the best rectangle found
  double mean_difference = 0;  // over the blocks, of the largest channel difference, 0-255
  double wrong_blocks = 0;     // fraction of blocks off by more than kWrongBlock
  double fine_difference = 0;  // the same of blocks 2.5 times smaller: the edges
  double plain_outside = 1;    // fraction of the pixels outside it in the background colour

  static constexpr int kWrongBlock = 48;
  static constexpr double kFineLimit = 5.5;
  bool Good() const {
    return mean_difference <= 6 && wrong_blocks <= 0.02 && fine_difference <= kFineLimit &&
           plain_outside >= 0.99;
  }
  std::string Describe() const;
};

// `slack` pixels of position either way and of size smaller or larger (six more smaller, for
// sixel bands) are searched around `expected`. Outside it the window shows the terminal's
// background, nothing of the picture. `margin` pixels about the rectangle are not
// counted as outside (the cell that the picture's edge shares).
PictureMatch MatchPicture(const RgbImage& shot, const RgbImage& picture, PixelRect expected,
                          int slack = 4, int margin = 0);

// The picture scaled to a size, each pixel the nearest source pixel: how a terminal that scales
// shows it, for the tests of the match itself.
RgbImage ScaledNearest(const RgbImage& picture, int width, int height);

}  // namespace terminals
