// The sixel and kitty pictures that the graphics renderer sends, decoded independently: sixels
// by ImageMagick's reader (a shear or a mis-declared width shows as pixels out of place), kitty
// pictures by joining their chunks into one base64 text and inflating it. Both must show the
// frame where the layout puts it, at terminal sizes whose rows and widths do not line up.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pc/term/pictures/graphics_renderer.h"
#include "pc/term/pictures/kitty_encoder.h"
#include "tests/pc/term/pictures/terminal_model.h"

namespace pc {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 350;
constexpr std::uint32_t kEga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Tiles of the sixteen colours, 40 by 25 pixels, each row of tiles shifted by three colours:
// a picture whose lines slant or wrap shows it in both directions.
std::uint32_t TileColour(int x, int y) {
  return kEga[(x / 40 + 3 * (y / 25)) % 16];
}

std::vector<std::uint8_t> Tiles() {
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t colour = TileColour(x, y);
      rgb.insert(rgb.end(),
                 {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                  static_cast<std::uint8_t>(colour)});
    }
  }
  return rgb;
}

std::string Captured(const TerminalGeometry& terminal, GraphicsKind kind, PictureLayout& layout) {
  const int descriptor = memfd_create("pictures", MFD_CLOEXEC);
  {
    static const char* const kEnvironment[] = {"TERM=xterm-256color", nullptr};
    GraphicsRenderer renderer(descriptor, terminal, kind, {}, kEnvironment);
    renderer.Draw(Tiles(), kWidth, kHeight);
    layout = renderer.layout();
  }
  const off_t size = lseek(descriptor, 0, SEEK_CUR);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  EXPECT_EQ(pread(descriptor, bytes.data(), bytes.size(), 0), size);
  close(descriptor);
  return bytes;
}

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  std::uint32_t At(int x, int y) const {
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
  }
};

// A binary PPM, as ImageMagick writes it.
Image ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  Image image;
  in >> magic >> image.width >> image.height >> maximum;
  in.get();
  if (magic != "P6" || maximum != 255) return {};
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  in.read(reinterpret_cast<char*>(image.rgb.data()),
          static_cast<std::streamsize>(image.rgb.size()));
  return image;
}

bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {16, 8, 0}) {
    const int difference =
        static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
    if (difference > 3 || difference < -3) return false;
  }
  return true;
}

// Whether the picture's pixel (x, y), of a picture `width` by `height` showing the frame,
// has the colour of the frame there. A pixel whose area reaches over a tile's edge may show
// either tile's colour, or a blend: it is not judged.
::testing::AssertionResult ShowsTiles(const Image& image, int width, int height) {
  if (image.width != width || image.height != height) {
    return ::testing::AssertionFailure()
           << image.width << "x" << image.height << " instead of " << width << "x" << height;
  }
  int wrong = 0;
  std::ostringstream first;
  for (int y = 0; y < height; ++y) {
    const int top = y * kHeight / height;
    const int bottom = ((y + 1) * kHeight - 1) / height;
    for (int x = 0; x < width; ++x) {
      const int left = x * kWidth / width;
      const int right = ((x + 1) * kWidth - 1) / width;
      const std::uint32_t expected = TileColour(left, top);
      if (TileColour(right, bottom) != expected || TileColour(left, bottom) != expected ||
          TileColour(right, top) != expected) {
        continue;
      }
      if (!Near(image.At(x, y), expected)) {
        if (wrong++ == 0) {
          first << "first at " << x << "," << y << ": " << std::hex << image.At(x, y)
                << " instead of " << expected;
        }
      }
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " pixels wrong, " << first.str();
}

// The 100x30 of 9 by 18 pixels, and sizes of odd widths, heights and cells.
const TerminalGeometry kSizes[] = {
    {100, 30, 9, 18}, {81, 27, 7, 15}, {123, 41, 11, 23}, {80, 25, 10, 20}, {97, 33, 8, 17},
};

std::string RunCommand(const std::string& command) {
  std::string output;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    pclose(pipe);
  }
  return output;
}

TEST(SixelPictures, ImageMagicksReaderSeesTheFrameUnshearedAtEverySize) {
  if (RunCommand("command -v convert").empty())
    GTEST_SKIP() << "ImageMagick's convert is not installed";
  for (const TerminalGeometry& terminal : kSizes) {
    SCOPED_TRACE(std::to_string(terminal.columns) + "x" + std::to_string(terminal.rows) + " of " +
                 std::to_string(terminal.cell_width) + "x" + std::to_string(terminal.cell_height));
    PictureLayout layout;
    const std::string bytes = Captured(terminal, GraphicsKind::kSixels, layout);
    testing::TerminalModel model(terminal.columns, terminal.rows);
    model.Play(bytes);
    EXPECT_EQ(model.unknown, std::vector<std::string>{});
    ASSERT_EQ(model.pictures.size(), 1u);
    const std::string& sixels = model.pictures[0].sequence;
    EXPECT_EQ(model.pictures[0].row, layout.top);
    EXPECT_EQ(model.pictures[0].column, layout.left);
    EXPECT_NE(sixels.find("\"1;1;" + std::to_string(layout.pixel_width) + ";" +
                          std::to_string(layout.pixel_height)),
              std::string::npos);
    // The frame's sixteen colours are sixteen registers.
    std::set<std::string> registers;
    for (std::size_t at = sixels.find('#'); at != std::string::npos;
         at = sixels.find('#', at + 1)) {
      const std::size_t end = sixels.find_first_not_of("0123456789", at + 1);
      if (sixels.compare(end, 3, ";2;") == 0) registers.insert(sixels.substr(at + 1, end - at - 1));
    }
    EXPECT_EQ(registers.size(), 16u);

    char directory[] = "/tmp/sixel-test-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string six = std::string(directory) + "/picture.six";
    const std::string png = std::string(directory) + "/picture.png";
    const std::string ppm = std::string(directory) + "/picture.ppm";
    std::ofstream(six, std::ios::binary) << sixels;
    // Debian's ImageMagick 6 writes a sixel picture read straight to PPM as black; through PNG
    // its pixels survive.
    ASSERT_EQ(std::system(("convert sixel:" + six + " png:" + png).c_str()), 0);
    ASSERT_EQ(std::system(("convert " + png + " -depth 8 ppm:" + ppm).c_str()), 0);
    EXPECT_TRUE(ShowsTiles(ReadPpm(ppm), layout.pixel_width, layout.pixel_height));
    std::system(("rm -rf " + std::string(directory)).c_str());
  }
}

std::vector<std::uint8_t> FromBase64(const std::string& text) {
  static const std::string kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<std::uint8_t> bytes;
  std::uint32_t group = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    const std::size_t value = kAlphabet.find(c);
    if (value == std::string::npos) return {};
    group = group << 6 | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>(group >> bits));
    }
  }
  return bytes;
}

// A kitty picture's control keys, as name=value.
std::string Key(const std::string& sequence, const std::string& name) {
  const std::size_t semicolon = sequence.find(';');
  // Appended, not "+": GCC 12's -Wrestrict misreads the inlined concatenation at -O3.
  std::string keys = ",";
  keys.append(sequence, 3, semicolon - 3).append(",");
  std::string wanted = ",";
  wanted.append(name).append("=");
  const std::size_t at = keys.find(wanted);
  if (at == std::string::npos) return {};
  const std::size_t begin = at + name.size() + 2;
  return keys.substr(begin, keys.find(',', begin) - begin);
}

TEST(KittyPictures, EachIsOneBase64TextOfOneZlibStreamThatShowsTheFrame) {
  for (const TerminalGeometry& terminal : kSizes) {
    SCOPED_TRACE(std::to_string(terminal.columns) + "x" + std::to_string(terminal.rows) + " of " +
                 std::to_string(terminal.cell_width) + "x" + std::to_string(terminal.cell_height));
    PictureLayout layout;
    const std::string bytes = Captured(terminal, GraphicsKind::kKitty, layout);
    testing::TerminalModel model(terminal.columns, terminal.rows);
    model.Play(bytes);
    EXPECT_EQ(model.unknown, std::vector<std::string>{});

    // The rows' pictures, top down, make one picture of the frame.
    Image whole;
    int next_row = layout.top;
    for (const testing::ModelPicture& picture : model.pictures) {
      if (!picture.sequence.starts_with("\x1b_Ga=T")) continue;
      EXPECT_EQ(picture.row, next_row++);
      EXPECT_EQ(picture.column, layout.left);
      EXPECT_EQ(Key(picture.sequence, "f"), "24");
      EXPECT_EQ(Key(picture.sequence, "o"), "z");
      EXPECT_EQ(Key(picture.sequence, "c"), std::to_string(layout.columns));
      EXPECT_EQ(Key(picture.sequence, "r"), "1");
      const int width = std::stoi(Key(picture.sequence, "s"));
      const int height = std::stoi(Key(picture.sequence, "v"));

      std::vector<std::string> chunks = {picture.sequence};
      chunks.insert(chunks.end(), picture.chunks.begin(), picture.chunks.end());
      std::string text;
      for (std::size_t i = 0; i < chunks.size(); ++i) {
        const std::string& chunk = chunks[i];
        EXPECT_EQ(Key(chunk, "m"), i + 1 < chunks.size() ? "1" : "0") << "chunk " << i;
        const std::string payload =
            chunk.substr(chunk.find(';') + 1, chunk.size() - chunk.find(';') - 3);
        EXPECT_LE(payload.size(), kKittyChunkBytes);
        // Padding only where the whole text ends.
        if (i + 1 < chunks.size()) {
          EXPECT_EQ(payload.find('='), std::string::npos) << "chunk " << i;
          EXPECT_EQ(payload.size() % 4, 0u) << "chunk " << i;
        }
        text += payload;
      }
      EXPECT_EQ(text.size() % 4, 0u);
      const std::vector<std::uint8_t> packed = FromBase64(text);
      std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3 + 1);
      uLongf size = static_cast<uLongf>(pixels.size());
      ASSERT_EQ(uncompress(pixels.data(), &size, packed.data(), static_cast<uLong>(packed.size())),
                Z_OK);
      ASSERT_EQ(size, pixels.size() - 1);
      if (whole.width == 0) whole.width = width;
      ASSERT_EQ(width, whole.width);
      whole.height += height;
      whole.rgb.insert(whole.rgb.end(), pixels.begin(), pixels.end() - 1);
    }
    EXPECT_EQ(next_row, layout.top + layout.rows);
    // No more pixels than the cells have, nor than the frame has across and 4:3 of that down.
    EXPECT_LE(whole.width, std::min(kWidth, layout.pixel_width));
    EXPECT_LE(whole.height, std::min(kWidth * 3 / 4, layout.pixel_height));
    EXPECT_EQ(whole.height % layout.rows, 0);
    EXPECT_TRUE(ShowsTiles(whole, whole.width, whole.height));
  }
}

}  // namespace
}  // namespace pc
