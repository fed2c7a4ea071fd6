// The kit's colour arithmetic: text attributes, and the EGA colours of a picture's palette.
#include <gtest/gtest.h>

#include "kit/display_mode.h"
#include "kit/plane_writer.h"

namespace talv {
namespace {

// Bit 4 of the foreground becomes bit 7 of the attribute, the blink bit, and only the low four
// bits stay as colour: 20 on 2 gives 04h | 20h | 80h = A4h.
TEST(MakeTextAttribute, ForegroundAbove15BlinksThroughTheBackground) {
  EXPECT_EQ(MakeTextAttribute(15, 0), 0x0F);
  EXPECT_EQ(MakeTextAttribute(14, 1), 0x1E);
  EXPECT_EQ(MakeTextAttribute(31, 0), 0x8F);
  EXPECT_EQ(MakeTextAttribute(16 + 4, 2), 0xA4);
}

// A channel at AAh sets its bit among bits 0 to 2, at 55h among bits 3 to 5, so AAh,55h,0 gives
// 04h | 10h = 14h. 20h falls to none, 30h rises to 55h.
TEST(EgaColourOf, EachChannelInFourLevels) {
  struct Case {
    std::uint8_t red, green, blue, ega;
  };
  const Case cases[] = {
      {0, 0, 0, 0x00},          {0, 0, 0xAA, 0x01},       {0, 0xAA, 0, 0x02},
      {0xAA, 0, 0, 0x04},       {0, 0, 0x55, 0x08},       {0x55, 0x55, 0x55, 0x38},
      {0xAA, 0x55, 0, 0x14},    {0xFF, 0xFF, 0xFF, 0x3F}, {0xAA, 0xAA, 0xAA, 0x07},
      {0x30, 0x30, 0x30, 0x38}, {0x20, 0x20, 0x20, 0x00},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EgaColourOf(c.red, c.green, c.blue), c.ega)
        << int{c.red} << "," << int{c.green} << "," << int{c.blue};
  }
}

}  // namespace
}  // namespace talv
