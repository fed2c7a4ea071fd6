// CPU reads of the window: read mode 0 with the read map select, read mode 1 with the colour
// compare and colour don't care registers, and the latches that every read loads.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "ega_test_support.h"

namespace pc::display {
namespace {

using testing::EgaFixture;
using testing::kWindow;
using Planes = std::array<std::uint8_t, 4>;

constexpr std::uint16_t kOffset = 0x1234;
// Left to right the eight pixels of these bytes have the values 8 C A E 1 5 3 7.
constexpr Planes kPattern = {0x0F, 0x33, 0x55, 0xF0};

TEST(ReadMode0Test, TheReadMapSelectChoosesThePlane) {
  EgaFixture fixture;
  fixture.SetPlanes(kOffset, kPattern);
  for (std::uint8_t plane = 0; plane < 4; ++plane) {
    fixture.Graphics(4, plane);
    EXPECT_EQ(fixture.ega_.Read(kWindow + kOffset), kPattern[plane]) << "plane " << int{plane};
  }
}

TEST(ReadMode1Test, BitsAreSetWherePixelsMatchTheColourInThePlanesThatCount) {
  struct Case {
    std::uint8_t compare, dont_care, expected;
  };
  const Case cases[] = {
      {0x0C, 0x0F, 0x40},                      // one pixel of value C
      {0x07, 0x0F, 0x01}, {0x00, 0x0F, 0x00},  // no pixel of value 0
      {0x04, 0x04, 0x55},                      // plane 2 alone
      {0x08, 0x08, 0xF0}, {0x0A, 0x0A, 0x30},  // planes 1 and 3: values A and E
      {0x03, 0x0B, 0x03},                      // plane 2 ignored: values 3 and 7
      {0x05, 0x00, 0xFF},                      // nothing compared: every bit matches
  };
  for (const Case& c : cases) {
    EgaFixture fixture;
    fixture.SetPlanes(kOffset, kPattern);
    fixture.Graphics(5, 0x08);
    fixture.Graphics(2, c.compare);
    fixture.Graphics(7, c.dont_care);
    EXPECT_EQ(fixture.ega_.Read(kWindow + kOffset), c.expected)
        << "compare " << int{c.compare} << ", don't care " << int{c.dont_care};
  }
}

TEST(ReadMode1Test, TheReadMapSelectPlaysNoPart) {
  EgaFixture fixture;
  fixture.SetPlanes(kOffset, kPattern);
  fixture.Graphics(5, 0x08);
  fixture.Graphics(2, 0x0C);
  fixture.Graphics(4, 0x02);
  EXPECT_EQ(fixture.ega_.Read(kWindow + kOffset), 0x40);
}

TEST(LatchTest, EveryReadLoadsAllFourLatchesWhateverTheReadMode) {
  EgaFixture fixture;
  fixture.SetPlanes(0x10, kPattern);
  fixture.SetPlanes(0x20, {0x11, 0x22, 0x44, 0x88});
  fixture.ega_.Read(kWindow + 0x10);
  EXPECT_EQ(fixture.ega_.graphics_controller().Latches(), kPattern);
  fixture.Graphics(5, 0x08);
  fixture.ega_.Read(kWindow + 0x20);
  EXPECT_EQ(fixture.ega_.graphics_controller().Latches(), (Planes{0x11, 0x22, 0x44, 0x88}));
}

TEST(LatchTest, WritesLeaveTheLatchesSoWriteMode1CopiesWhatWasLastRead) {
  EgaFixture fixture;
  fixture.SetPlanes(0x10, kPattern);
  fixture.ega_.Read(kWindow + 0x10);
  fixture.ega_.Write(kWindow + 0x20, 0xAA);  // write mode 0: changes memory, not the latches
  fixture.Graphics(5, 0x01);
  fixture.ega_.Write(kWindow + 0x30, 0x00);
  fixture.ega_.Write(kWindow + 0x20, 0x00);
  EXPECT_EQ(fixture.Planes(0x30), kPattern);
  EXPECT_EQ(fixture.Planes(0x20), kPattern);
}

TEST(WindowReadTest, AnAddressOutsideTheWindowReadsFFhAndLeavesTheLatches) {
  EgaFixture fixture;
  fixture.SetPlanes(0, kPattern);
  fixture.ega_.Read(kWindow);
  EXPECT_EQ(fixture.ega_.Read(0xB8000), 0xFF);
  EXPECT_EQ(fixture.ega_.graphics_controller().Latches(), kPattern);
}

}  // namespace
}  // namespace pc::display
