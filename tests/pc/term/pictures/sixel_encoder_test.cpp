// Small pictures as sixels, byte for byte: what a terminal reads is the whole contract, and a
// sixel too few, a colour a percent off or a band too many shows on the screen.
#include "pc/term/pictures/sixel_encoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pc {
namespace {

struct Case {
  const char* what;
  int width, height;
  std::vector<std::uint8_t> indices;
  std::vector<std::uint32_t> colours;
  const char* expected;  // between the raster attributes' size and ST
};

TEST(SixelEncoder, EncodesSmallPictures) {
  const Case cases[] = {
      // Colour 1's line must reach its last pixel: the run there is not dropped.
      {"two colours in a row",
       2,
       1,
       {0, 1},
       {0x000000, 0xFFFFFF},
       "#0;2;0;0;0#1;2;100;100;100#0@$#1?@"},
      // Percents are rounded: 0x55 is 33.3, 0xAA 66.7.
      {"rounded percents", 1, 1, {0}, {0x55AAFF}, "#0;2;33;67;100#0@"},
      // A band that is the picture's last one is not followed by a new line, which would move
      // the cursor (and scroll a picture at the screen's foot).
      {"one whole band", 1, 6, {0, 0, 0, 0, 0, 0}, {0x000000}, "#0;2;0;0;0#0~"},
      {"a band and a row", 1, 7, {0, 0, 0, 0, 0, 0, 0}, {0x000000}, "#0;2;0;0;0#0~-#0@"},
      // Runs of more than three repeat; a line ends at its colour's last pixel.
      {"a run", 6, 1, {2, 2, 2, 2, 0, 0}, {0, 0, 0x0000FF}, "#0;2;0;0;0#2;2;0;0;100#0!4?@@$#2!4@"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out;
    AppendSixels(c.indices, c.width, c.height, c.colours, out);
    EXPECT_EQ(out, "\x1bP0;1q\"1;1;" + std::to_string(c.width) + ';' + std::to_string(c.height) +
                       c.expected + "\x1b\\");
  }
}

TEST(SixelEncoder, WritesNothingForPixelsThatAreNotThere) {
  std::string out;
  AppendSixels(std::vector<std::uint8_t>{0, 0, 0}, 2, 2, std::vector<std::uint32_t>{0}, out);
  AppendSixels({}, 0, 1, {}, out);
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace pc
