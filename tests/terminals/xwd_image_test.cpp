// The reader of xwd's window dumps, on dumps made byte by byte: the header's sizes, the colour
// map skipped, padded lines, both byte orders of a 32-bit pixel; and dumps it must refuse.
#include "tests/harness/images/xwd_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace terminals {

using namespace harness;
namespace {

void Put32(std::string& out, std::uint32_t value) {
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<char>(value >> shift & 0xFF));
}

// A 3 by 2 dump of a 24-bit TrueColor window at 32 bits a pixel, lines padded to 16 bytes, with
// a name and two colour map entries before the pixels.
std::string Dump(bool most_significant_first, std::uint32_t visual = 4) {
  const std::string name = "term";
  std::string out;
  const std::uint32_t fields[25] = {25 * 4 + static_cast<std::uint32_t>(name.size()) + 1,
                                    7,
                                    2,
                                    24,
                                    3,
                                    2,
                                    0,
                                    most_significant_first ? 1u : 0u,
                                    32,
                                    1,
                                    32,
                                    32,
                                    16,
                                    visual,
                                    0xFF0000,
                                    0x00FF00,
                                    0x0000FF,
                                    8,
                                    2,
                                    2,
                                    3,
                                    2,
                                    0,
                                    0,
                                    0};
  for (std::uint32_t field : fields) Put32(out, field);
  out += name;
  out.push_back('\0');
  out += std::string(2 * 12, '\x55');  // the colour map, not used by TrueColor
  const std::uint32_t pixels[2][3] = {{0x102030, 0xFF0000, 0x00FF00},
                                      {0x0000FF, 0xFFFFFF, 0x000001}};
  for (const auto& row : pixels) {
    for (std::uint32_t pixel : row) {
      for (int i = 0; i < 4; ++i) {
        const int shift = most_significant_first ? 24 - 8 * i : 8 * i;
        out.push_back(static_cast<char>(pixel >> shift & 0xFF));
      }
    }
    out += std::string(4, '\x77');  // the line's padding
  }
  return out;
}

TEST(XwdImageTest, PixelsOfBothByteOrdersPastTheNameTheColourMapAndThePadding) {
  for (bool msb : {false, true}) {
    SCOPED_TRACE(msb ? "most significant byte first" : "least significant byte first");
    std::string why;
    const auto image = ReadXwd(Dump(msb), &why);
    ASSERT_TRUE(image) << why;
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->Pixel(0, 0), 0x102030u);
    EXPECT_EQ(image->Pixel(2, 0), 0x00FF00u);
    EXPECT_EQ(image->Pixel(0, 1), 0x0000FFu);
    EXPECT_EQ(image->Pixel(2, 1), 0x000001u);
  }
}

TEST(XwdImageTest, ADumpCutShortOrOfAnotherVisualIsRefused) {
  const std::string whole = Dump(false);
  std::string why;
  EXPECT_FALSE(ReadXwd(whole.substr(0, whole.size() - 1), &why));
  EXPECT_NE(why.find("cut short"), std::string::npos) << why;
  EXPECT_FALSE(ReadXwd(whole.substr(0, 40), &why));
  EXPECT_FALSE(ReadXwd(Dump(false, 3), &why));  // PseudoColor
  EXPECT_NE(why.find("TrueColor"), std::string::npos) << why;
}

}  // namespace
}  // namespace terminals
