#include "pc/term/pictures/area_scaler.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace pc {
namespace {

// Grey pixels: one value a pixel, the same in red, green and blue.
std::vector<std::uint8_t> Grey(const std::vector<int>& values) {
  std::vector<std::uint8_t> rgb;
  for (int value : values) rgb.insert(rgb.end(), 3, static_cast<std::uint8_t>(value));
  return rgb;
}

TEST(AreaScaler, AveragesThePixelsEachNewPixelCovers) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<int> pixels;
    int to_width, to_height;
    std::vector<int> scaled;
  };
  const Case cases[] = {
      {"the same size", 3, 2, {1, 2, 3, 4, 5, 6}, 3, 2, {1, 2, 3, 4, 5, 6}},
      {"halved", 4, 1, {0, 100, 200, 255}, 2, 1, {50, 228}},
      {"doubled", 2, 1, {10, 20}, 4, 1, {10, 10, 20, 20}},
      // The middle pixel is half under each new one: 0 + 90/2 over 1.5, 90/2 + 180 over 1.5.
      {"by two thirds", 3, 1, {0, 90, 180}, 2, 1, {30, 150}},
      {"down a column", 1, 3, {0, 90, 180}, 1, 2, {30, 150}},
      {"both ways", 2, 2, {0, 100, 200, 100}, 1, 1, {100}},
      // Seven rows to four, 1.75 old rows a new one: a line one pixel thin, half under each of
      // two new rows, stays as two fainter ones (255 / 2 / 1.75) instead of vanishing.
      {"a thin line", 1, 7, {0, 0, 0, 255, 0, 0, 0}, 1, 4, {0, 73, 73, 0}},
  };
  AreaScaler scaler;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> scaled;
    const AreaScaler::Rows written =
        scaler.Scale(Grey(c.pixels), c.width, c.height, c.to_width, c.to_height, scaled, {0, 0});
    EXPECT_EQ(scaled, Grey(c.scaled));
    EXPECT_EQ(written.first, 0);
    EXPECT_EQ(written.end, c.to_height);
  }
}

// A change in some rows works out again only the new rows under them, and gives what scaling
// the whole picture gives.
TEST(AreaScaler, ScalesAgainOnlyTheRowsUnderAChange) {
  const int width = 4, height = 7, to_width = 3, to_height = 4;  // 1.75 old rows a new one
  std::vector<int> pixels(width * height);
  for (int i = 0; i < width * height; ++i) pixels[i] = i * 9;
  AreaScaler scaler;
  std::vector<std::uint8_t> scaled;
  scaler.Scale(Grey(pixels), width, height, to_width, to_height, scaled, {0, height});

  // Old row 3 lies half under new row 1 and half under new row 2.
  for (int x = 0; x < width; ++x) pixels[3 * width + x] = 255;
  const AreaScaler::Rows written =
      scaler.Scale(Grey(pixels), width, height, to_width, to_height, scaled, {3, 4});
  EXPECT_EQ(written.first, 1);
  EXPECT_EQ(written.end, 3);
  std::vector<std::uint8_t> whole;
  AreaScaler().Scale(Grey(pixels), width, height, to_width, to_height, whole, {0, height});
  EXPECT_EQ(scaled, whole);
}

}  // namespace
}  // namespace pc
