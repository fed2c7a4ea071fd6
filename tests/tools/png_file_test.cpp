// PNG files written from RGB pixels and read back with libpng: the size and every pixel, a
// frame of the EGA graphics model, and the failures.
#include "tools/png_file.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/emulated/display/ega_graphics.h"

namespace tools {
namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// Reads a file written by the test, and removes it.
Image ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Image read;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    ADD_FAILURE() << path << ": " << image.message;
    return read;
  }
  image.format = PNG_FORMAT_RGB;
  read.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, read.rgb.data(), 0, nullptr) == 0) {
    ADD_FAILURE() << path << ": " << image.message;
  }
  read.width = static_cast<int>(image.width);
  read.height = static_cast<int>(image.height);
  png_image_free(&image);
  std::filesystem::remove(path);
  return read;
}

// One name a process, so that builds testing side by side do not share files.
std::string TempPath(const std::string& name) {
  return (std::filesystem::path(testing::TempDir()) / (std::to_string(getpid()) + "-" + name))
      .string();
}

TEST(PngFileTest, EveryPixelReadsBackInPlace) {
  // Three by two, every pixel different, channels not all equal, so that a swapped channel,
  // row or column shows.
  const std::vector<std::uint8_t> rgb = {
      0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF,  // top row
      0x12, 0x34, 0x56, 0xAA, 0x55, 0x00, 0xFF, 0xFF, 0xFF,  // bottom row
  };
  std::string path = TempPath("three_by_two.png");
  ASSERT_EQ(WritePng(path, 3, 2, rgb), "");
  Image read = ReadPng(path);
  EXPECT_EQ(read.width, 3);
  EXPECT_EQ(read.height, 2);
  EXPECT_EQ(read.rgb, rgb);
}

TEST(PngFileTest, AnEgaFrameReadsBackAs640By350) {
  pc::display::EgaGraphics ega(pc::display::VideoChip::kEga, pc::display::Display::kColour);
  ega.SetMode(0x10, false);
  for (std::uint16_t offset = 0; offset < 80 * 350; ++offset) {
    for (int n = 0; n < 4; ++n) ega.planes().plane[n][offset] = offset % 16 >> n & 1 ? 0xF0 : 0x0F;
  }
  std::vector<std::uint8_t> frame = ega.FrameRgb();
  std::string path = TempPath("ega_frame.png");
  ASSERT_EQ(
      WritePng(path, pc::display::EgaGraphics::kWidth, pc::display::EgaGraphics::kHeight, frame),
      "");
  Image read = ReadPng(path);
  EXPECT_EQ(read.width, 640);
  EXPECT_EQ(read.height, 350);
  EXPECT_TRUE(read.rgb == frame);
}

TEST(PngFileTest, PixelsThatDoNotFitTheSizeOrAFileThatCannotBeMadeAreRefused) {
  const std::vector<std::uint8_t> rgb(3 * 2 * 3, 0x80);
  EXPECT_NE(WritePng(TempPath("short.png"), 3, 3, rgb), "");
  EXPECT_FALSE(std::filesystem::exists(TempPath("short.png")));
  EXPECT_NE(WritePng(TempPath("empty.png"), 0, 0, {}), "");
  std::string error = WritePng(TempPath("no-such-directory/x.png"), 3, 2, rgb);
  EXPECT_NE(error.find("no-such-directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace tools
