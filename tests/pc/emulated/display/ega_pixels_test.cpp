// Pixel readout of the 640 by 350 modes: the plane value, the palette register it selects, the
// 6-bit colour and what a colour or monochrome display shows, pixel by pixel and as a frame.
#include <gtest/gtest.h>

#include <cstdint>

#include "ega_test_support.h"

namespace pc::display {
namespace {

using testing::EgaFixture;
using testing::kWindow;

// Bits 0 to 2 add AAh to blue, green and red, and bits 3 to 5 add 55h to the same channels. So 14h
// has bit 2 (red AAh) and bit 4 (green 55h), which makes brown, and 09h has both blue bits: AAh +
// 55h = FFh. Bits 6 and up are ignored, as 7Fh shows.
TEST(EgaColoursTest, SixColourBitsGiveFourLevelsAChannel) {
  struct Case {
    std::uint8_t colour;
    Rgb rgb;
  };
  const Case cases[] = {
      {0x00, {0x00, 0x00, 0x00}}, {0x01, {0x00, 0x00, 0xAA}}, {0x02, {0x00, 0xAA, 0x00}},
      {0x04, {0xAA, 0x00, 0x00}}, {0x07, {0xAA, 0xAA, 0xAA}}, {0x14, {0xAA, 0x55, 0x00}},
      {0x38, {0x55, 0x55, 0x55}}, {0x09, {0x00, 0x00, 0xFF}}, {0x3C, {0xFF, 0x55, 0x55}},
      {0x3F, {0xFF, 0xFF, 0xFF}}, {0x22, {0x55, 0xAA, 0x00}}, {0x7F, {0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) EXPECT_EQ(EgaColourRgb(c.colour), c.rgb) << int{c.colour};
}

// Intensity without video stays black (10h), and the colour bits 0 to 2 light nothing (07h). In
// 2Fh bit 3 is set and bit 4 clear, so it is normal.
TEST(EgaColoursTest, AMonochromeDisplayShowsVideoBit3BrightenedByIntensityBit4) {
  struct Case {
    std::uint8_t colour;
    MonoLevel level;
  };
  const Case cases[] = {
      {0x00, MonoLevel::kBlack},   {0x08, MonoLevel::kNormal}, {0x18, MonoLevel::kIntense},
      {0x10, MonoLevel::kBlack},   {0x07, MonoLevel::kBlack},  {0x2F, MonoLevel::kNormal},
      {0x3F, MonoLevel::kIntense},
  };
  for (const Case& c : cases) EXPECT_EQ(MonoLevelOf(c.colour), c.level) << int{c.colour};
  EXPECT_EQ(MonoRgb(MonoLevel::kBlack), (Rgb{0x00, 0x00, 0x00}));
  EXPECT_EQ(MonoRgb(MonoLevel::kNormal), (Rgb{0xAA, 0xAA, 0xAA}));
  EXPECT_EQ(MonoRgb(MonoLevel::kIntense), (Rgb{0xFF, 0xFF, 0xFF}));
}

// Mode 10h: sixteen bands 40 pixels wide in colours 0 to 15 drawn with write mode 2, then one
// pixel of colour 14 at (3, 10) through the bit mask.
class Mode10PixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // In write mode 2 the low four bits of the byte are a colour, one bit for each plane, given to
    // all the pixels that the bit mask lets through.
    fixture_.Graphics(5, 0x02);
    for (int y = 0; y < EgaGraphics::kHeight; ++y) {
      for (int column = 0; column < EgaGraphics::kBytesPerRow; ++column) {
        // Five bytes make a band of 40 pixels: column 37 gives 37 / 5 = 7, the band from x = 280
        // to 319.
        fixture_.ega_.Write(kWindow + static_cast<std::uint32_t>(y * 80 + column),
                            static_cast<std::uint8_t>(column / 5));
      }
    }
    // Bit 7 is the leftmost pixel of a byte, so mask 10h, bit 4, picks x = 3.
    fixture_.Graphics(8, 0x10);
    // The read loads the latches, from which the write takes the seven pixels outside the mask.
    // Without it they would get whatever the latches held before.
    fixture_.ega_.Read(kWindow + 10 * 80);
    fixture_.ega_.Write(kWindow + 10 * 80, 0x0E);
  }
  EgaFixture fixture_;
};

TEST_F(Mode10PixelsTest, EachPixelReadsOutThroughTheDefaultPalette) {
  struct Case {
    int x, y;
    std::uint8_t value, colour;
    Rgb rgb;
  };
  // The neighbours of (3, 10) show that the masked write touched one pixel only, and 279 and 280
  // stand on either side of a band's edge. The last case is the bottom right corner.
  const Case cases[] = {
      {0, 0, 0, 0x00, {0x00, 0x00, 0x00}},      {2, 10, 0, 0x00, {0x00, 0x00, 0x00}},
      {3, 10, 14, 0x3E, {0xFF, 0xFF, 0x55}},    {4, 10, 0, 0x00, {0x00, 0x00, 0x00}},
      {3, 11, 0, 0x00, {0x00, 0x00, 0x00}},     {40, 0, 1, 0x01, {0x00, 0x00, 0xAA}},
      {279, 200, 6, 0x14, {0xAA, 0x55, 0x00}},  {280, 200, 7, 0x07, {0xAA, 0xAA, 0xAA}},
      {320, 349, 8, 0x38, {0x55, 0x55, 0x55}},  {500, 100, 12, 0x3C, {0xFF, 0x55, 0x55}},
      {639, 349, 15, 0x3F, {0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pixel " << c.x << ", " << c.y);
    EXPECT_EQ(fixture_.ega_.PlaneValue(c.x, c.y), c.value);
    // Mode 10h enables all four planes, so the palette index equals the plane value.
    EXPECT_EQ(fixture_.ega_.PaletteIndex(c.x, c.y), c.value);
    EXPECT_EQ(fixture_.ega_.PaletteColour(c.x, c.y), c.colour);
    EXPECT_EQ(fixture_.ega_.PixelRgb(c.x, c.y), c.rgb);
  }
}

TEST_F(Mode10PixelsTest, TheFrameHoldsEveryPixelsColourRowByRow) {
  std::vector<std::uint8_t> frame = fixture_.ega_.FrameRgb();
  ASSERT_EQ(frame.size(), 640u * 350u * 3u);
  for (int y = 0; y < EgaGraphics::kHeight; ++y) {
    for (int x = 0; x < EgaGraphics::kWidth; ++x) {
      // Three bytes a pixel, in the order red, green, blue, with no padding between rows.
      std::size_t at = (static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)) * 3;
      Rgb rgb = fixture_.ega_.PixelRgb(x, y);
      // An assertion that stops at the first wrong pixel, since a broken frame could otherwise
      // report 224,000 failures.
      ASSERT_EQ((Rgb{frame[at], frame[at + 1], frame[at + 2]}), rgb) << x << ", " << y;
    }
  }
  // The loop compares two readouts with each other, so this fixed value ties the frame to a known
  // colour: colour 14 is 3Eh, FFh FFh 55h.
  EXPECT_EQ(frame[(10 * 640 + 3) * 3 + 2], 0x55) << "blue of the yellow pixel";
}

TEST_F(Mode10PixelsTest, APaletteChangeRecoloursWithoutTouchingThePlanes) {
  fixture_.ega_.SetPaletteRegister(14, 0x01);
  EXPECT_EQ(fixture_.ega_.PlaneValue(3, 10), 14);
  EXPECT_EQ(fixture_.ega_.PixelRgb(3, 10), (Rgb{0x00, 0x00, 0xAA}));
  // 560 / 40 = 14: pixels drawn earlier change too, because the planes hold palette numbers and
  // not colours.
  EXPECT_EQ(fixture_.ega_.PixelRgb(560, 0), (Rgb{0x00, 0x00, 0xAA})) << "the band of colour 14";
}

// Mode 0Fh on a monochrome display: planes 0 and 2 written through the map mask.
TEST(Mode0FPixelsTest, PlanesZeroAndTwoGiveBlackNormalAndIntense) {
  EgaFixture fixture(VideoChip::kEga, Display::kMonochrome, 0x0F);
  struct Byte {
    std::uint16_t offset;
    std::uint8_t map_mask;
  };
  const Byte bytes[] = {{0, 0x01}, {1, 0x04}, {2, 0x05}, {3, 0x02}, {4, 0x0B}};
  for (const Byte& b : bytes) {
    fixture.Sequencer(2, b.map_mask);
    // Each plane in the map mask gets eight set pixels, and the rest keep the zeros from the mode
    // set. Starting at row 1 makes the test depend on the 80 bytes to a row.
    fixture.ega_.Write(kWindow + 80 + b.offset, 0xFF);  // row 1
  }
  struct Case {
    int x;
    std::uint8_t value, index, colour;
    MonoLevel level;
  };
  // The plane enable of 05h drops planes 1 and 3 before the palette: value 0Bh selects 0Bh & 05h =
  // 1, normal, and value 2 selects entry 0, black, though its plane is set. Pixels 39 and 40 are
  // the last one written and the first one untouched.
  const Case cases[] = {
      {0, 0x1, 1, 0x08, MonoLevel::kNormal},   {8, 0x4, 4, 0x18, MonoLevel::kIntense},
      {16, 0x5, 5, 0x18, MonoLevel::kIntense}, {24, 0x2, 0, 0x00, MonoLevel::kBlack},
      {39, 0xB, 1, 0x08, MonoLevel::kNormal},  {40, 0x0, 0, 0x00, MonoLevel::kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pixel " << c.x << ", 1");
    EXPECT_EQ(fixture.ega_.PlaneValue(c.x, 1), c.value);
    EXPECT_EQ(fixture.ega_.PaletteIndex(c.x, 1), c.index);
    EXPECT_EQ(fixture.ega_.PaletteColour(c.x, 1), c.colour);
    EXPECT_EQ(fixture.ega_.PixelRgb(c.x, 1), MonoRgb(c.level));
  }
  EXPECT_EQ(fixture.ega_.PlaneValue(0, 0), 0) << "row 0 untouched";
  EXPECT_EQ(fixture.ega_.PlaneValue(0, 2), 0) << "row 2 untouched";
}

}  // namespace
}  // namespace pc::display
