/*
 * Encodes generated images as PCX, wraps them in a library and draws them through KitBench, then
 * compares the screen that the sink rebuilt from plane rows with the source pixels. The same route
 * serves spoiled headers, pictures cut short and work buffers of many sizes, where the result
 * code, the bytes read and the guard bytes tell whether the decoder stopped in the right place.
 * Pattern supplies the images, and ShownPart gives what should remain of one larger than the
 * screen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/pcx_decoder.h"
#include "tests/kit/kit_bench.h"
#include "tools/pcx_encoder.h"
#include "tools/picture_library_writer.h"

namespace talv {
namespace {

using tools::IndexedImage;
using tools::PcxLayout;
using tools::PcxOptions;

// Bands of runs with a sprinkle of single pixels, so that the encoding has long runs, literals
// and bytes of C0h and above that must be escaped.
IndexedImage Pattern(int width, int height, int colours) {
  IndexedImage image(width, height);
  // A fixed seed makes the image, and with it the encoded size, the same on every run.
  std::uint32_t seed = 2024;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Unsigned arithmetic wraps at 32 bits, which this generator relies on. Its low bits repeat
      // quickly, so the choices below are taken from bit 16 and up.
      seed = seed * 1103515245u + 12345u;
      // Bands are 13 pixels wide and 7 rows high, so most of their edges fall inside a byte: in
      // row 0 the colour goes from 0 to 1 at x = 13.
      int colour = (x / 13 + y / 7) % colours;
      if ((seed >> 16) % 5 == 0) colour = static_cast<int>((seed >> 20) % colours);
      image.at(x, y) = static_cast<std::uint8_t>(colour);
    }
  }
  return image;
}

// Crops to the top left 640 by 350 pixels, the part that should reach the sink: 800 by 600 becomes
// 640 by 350, while 321 by 7 stays whole.
IndexedImage ShownPart(const IndexedImage& image) {
  IndexedImage shown(std::min(image.width, 640), std::min(image.height, 350));
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) shown.at(x, y) = image.at(x, y);
  }
  return shown;
}

std::string OnePictureLibrary(const std::string& pcx) {
  return tools::WriteLibrary({{"TALVSHVG.PCX", pcx}});
}

struct Layout {
  const char* what;
  PcxLayout layout;
  int width, height;
  // Does nothing by default, so that a case without special options can leave it out.
  std::function<void(PcxOptions&)> adjust = [](PcxOptions&) {};
};

TEST(PcxDecoding, EveryLayoutAndLineFormDecodesToTheSourcePixels) {
  // The bytes per line exceed what the width needs: 100 pixels fit in 13 bytes a plane and get 15.
  // The surplus must be consumed from the data but kept from the sink, or the following lines
  // would shift.
  const std::vector<Layout> cases = {
      {"2 colours, full screen", PcxLayout::kOnePlane, 640, 350},
      {"16 colours in planes, full screen", PcxLayout::kFourPlanes, 640, 350},
      {"16 colours packed, full screen", PcxLayout::kPackedNibbles, 640, 350},
      {"planes, odd bytes per line", PcxLayout::kFourPlanes, 100, 40,
       [](PcxOptions& o) { o.bytes_per_line = 15; }},
      {"planes, padded lines of ones", PcxLayout::kFourPlanes, 96, 30,
       [](PcxOptions& o) {
         // 96 pixels take 12 bytes, which leaves 8 bytes of ones in each plane line that must not
         // be drawn.
         o.bytes_per_line = 20;
         o.padding = 0xFF;
       }},
      {"2 colours, odd bytes per line", PcxLayout::kOnePlane, 200, 20,
       [](PcxOptions& o) { o.bytes_per_line = 27; }},
      {"packed, odd width, padding of ones", PcxLayout::kPackedNibbles, 101, 33,
       [](PcxOptions& o) {
         // 101 pixels of 4 bits take 50 and a half bytes. The other half byte and 2 whole bytes
         // are padding, all ones.
         o.bytes_per_line = 53;
         o.padding = 0xFF;
       }},
      {"width not a multiple of 8, padding bits set", PcxLayout::kFourPlanes, 637, 12,
       [](PcxOptions& o) { o.padding = 0xFF; }},
      {"window away from 0,0", PcxLayout::kFourPlanes, 64, 16,
       [](PcxOptions& o) {
         // The size is the distance between the window's corners, so an origin of 300,200 must
         // neither enlarge the picture nor move it in the sink.
         o.x_min = 300;
         o.y_min = 200;
       }},
      {"runs across line ends", PcxLayout::kFourPlanes, 120, 50,
       [](PcxOptions& o) { o.runs_across_lines = true; }},
      {"smaller than the screen", PcxLayout::kOnePlane, 321, 7},
      {"one pixel", PcxLayout::kFourPlanes, 1, 1},
      {"wider and taller than the screen", PcxLayout::kFourPlanes, 800, 600},
      {"packed, wider than the screen", PcxLayout::kPackedNibbles, 1001, 360},
      {"2 colours, taller than the screen", PcxLayout::kOnePlane, 640, 480},
  };
  for (const Layout& c : cases) {
    const bool two_colours = c.layout == PcxLayout::kOnePlane;
    const IndexedImage source = Pattern(c.width, c.height, two_colours ? 2 : 16);
    PcxOptions options;
    options.layout = c.layout;
    // Runs last, so that a case can override any option set before it.
    c.adjust(options);
    KitBench bench;
    const std::string library = OnePictureLibrary(tools::EncodePcx(source, options));
    bench.AddLibrary(library);

    ASSERT_EQ(bench.Draw("TALVSHVG.PCX"), picture_result::kDone) << c.what;
    const IndexedImage expected = ShownPart(source);
    EXPECT_EQ(bench.sink.begun, 1) << c.what;
    EXPECT_EQ(bench.sink.format.planes, two_colours ? 1 : 4) << c.what;
    EXPECT_EQ(bench.sink.out_of_order, 0) << c.what;
    // A width of 637 gives 80 bytes, or 640 bits; the 3 bits left over are ones in the file and
    // have to be cleared before the sink gets the row.
    EXPECT_EQ(bench.sink.bits_past_width, 0) << c.what;
    // The sink counts plane rows, not pixel rows: the 800 by 600 picture gives 350 * 4 = 1400.
    EXPECT_EQ(bench.sink.rows, expected.height * bench.sink.format.planes) << c.what;
    EXPECT_EQ(bench.sink.screen.width, expected.width) << c.what;
    EXPECT_EQ(bench.sink.screen.height, expected.height) << c.what;
    EXPECT_TRUE(bench.sink.screen.pixels == expected.pixels) << c.what;
    // Rows below the screen are not read (those that share the last read aside).
    if (c.height >= 480) {
      // The 360-row picture is not held to this, as its ten extra rows may come in with the last
      // read.
      EXPECT_LT(bench.sim.drive().BytesRead(kLibraryName), library.size()) << c.what;
    }
  }
}

TEST(PcxDecoding, HandsTheHeaderPaletteToTheSink) {
  PcxOptions options;
  for (std::size_t i = 0; i < options.palette.size(); ++i) {
    // The channels follow different rules, so a swapped channel or a shifted entry shows up: entry
    // 5 is 5, 105, 250.
    options.palette[i] =
        tools::Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(100 + i),
                   static_cast<std::uint8_t>(255 - i)};
  }
  KitBench bench;
  bench.AddLibrary(OnePictureLibrary(tools::EncodePcx(Pattern(16, 2, 16), options)));
  ASSERT_EQ(bench.Draw("TALVSHVG.PCX"), picture_result::kDone);
  for (std::size_t i = 0; i < 16; ++i) {
    // The sink's palette is 48 bytes, red, green and blue for each of the 16 entries in turn.
    EXPECT_EQ(bench.sink.palette[3 * i], i);
    EXPECT_EQ(bench.sink.palette[3 * i + 1], 100 + i);
    EXPECT_EQ(bench.sink.palette[3 * i + 2], 255 - i);
  }
}

// Header fields by offset: 0 manufacturer, 2 encoding, 3 bits a pixel, 4/8 x min/max, 65 planes,
// 66 bytes per line.
TEST(PcxDecoding, RefusesHeadersOfPicturesItCannotDraw) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> spoil;
    std::int16_t result;
  };
  // PCX words are stored low byte first: 100 becomes 64h 00h.
  auto put16 = [](std::string& pcx, std::size_t at, int value) {
    pcx[at] = static_cast<char>(value & 0xFF);
    pcx[at + 1] = static_cast<char>(value >> 8);
  };
  // Bits and planes are judged as a pair: 4 bits a pixel is accepted with one plane and refused
  // with four. The intact picture is 64 wide, so x max is 63 and an x min of 100 lies beyond it.
  // Lines of FFFFh bytes are long enough for the width, so that case fails on the buffer's size
  // instead.
  const std::vector<Case> cases = {
      {"manufacturer 0Bh", [](std::string& p) { p[0] = 0x0B; }, picture_result::kBadPicture},
      {"not encoded", [](std::string& p) { p[2] = 0; }, picture_result::kBadPicture},
      {"8 bits a pixel", [](std::string& p) { p[3] = 8; }, picture_result::kBadPicture},
      {"2 bits a pixel", [](std::string& p) { p[3] = 2; }, picture_result::kBadPicture},
      {"3 planes", [](std::string& p) { p[65] = 3; }, picture_result::kBadPicture},
      {"4 bits in 4 planes", [](std::string& p) { p[3] = 4; }, picture_result::kBadPicture},
      {"no planes", [](std::string& p) { p[65] = 0; }, picture_result::kBadPicture},
      {"x max before x min", [&](std::string& p) { put16(p, 4, 100); },
       picture_result::kBadPicture},
      {"lines shorter than the width", [&](std::string& p) { put16(p, 66, 7); },
       picture_result::kBadPicture},
      // 9 pixels need 2 bytes: a line of 1 is a byte short of rounding up.
      {"lines a byte short of the width rounded up",
       [&](std::string& p) {
         put16(p, 8, 8);
         put16(p, 66, 1);
       },
       picture_result::kBadPicture},
      {"lines longer than the buffer", [&](std::string& p) { put16(p, 66, 0xFFFF); },
       picture_result::kSmallBuffer},
      {"cut inside the header", [](std::string& p) { p.resize(100); }, picture_result::kTruncated},
      {"cut after the header", [](std::string& p) { p.resize(128); }, picture_result::kTruncated},
      {"cut inside a run", [](std::string& p) { p.resize(p.size() - 1); },
       picture_result::kTruncated},
  };
  for (const Case& c : cases) {
    std::string pcx = tools::EncodePcx(Pattern(64, 8, 16));  // 8 bytes a plane line
    c.spoil(pcx);
    KitBench bench;
    bench.AddLibrary(OnePictureLibrary(pcx));
    EXPECT_EQ(bench.Draw("TALVSHVG.PCX"), c.result) << c.what;
    EXPECT_EQ(bench.sim.OpenFiles(), 0) << c.what;
    // A refused header must not have led to a write outside the work buffer, even with a line
    // length far above its size.
    EXPECT_TRUE(bench.GuardsIntact()) << c.what;
  }
}

TEST(PcxDecoding, PictureEndsWithItsEntryNotWithTheFile) {
  // The header claims more rows than follow; the next entry's bytes must not stand in for them.
  PcxOptions lying;
  // The header promises 20 rows where 10 are encoded, so the decoder still wants data when the
  // entry ends.
  lying.header_height = 20;
  const std::string short_picture = tools::EncodePcx(Pattern(64, 10, 16), lying);
  const std::string next = tools::EncodePcx(Pattern(64, 40, 16));
  KitBench bench;
  bench.AddLibrary(tools::WriteLibrary({{"TALVSHVG.PCX", short_picture}, {"TALVSHEG.PCX", next}}));
  EXPECT_EQ(bench.Draw("TALVSHVG.PCX"), picture_result::kTruncated);
  // Reading stops at the entry's last byte; not even the header of the next entry is fetched.
  EXPECT_EQ(bench.sim.drive().BytesRead(kLibraryName), 122 + 84 + short_picture.size());
  // The rows decoded before the data ran out have been handed on: 10 rows of 4 planes.
  EXPECT_EQ(bench.sink.rows, 10 * 4);
}

TEST(PcxDecoding, AnyBufferLargeEnoughGivesTheSamePictureWithReadsBelowItsSizeLessTen) {
  struct Case {
    const char* what;
    IndexedImage source;
    PcxLayout layout;
    std::vector<std::size_t> sizes;
  };
  // 4 plane lines of 80 bytes take 320 bytes; what is left is for reading. A line of 9 bytes
  // leaves more than the buffer less 10, and a body longer than the buffer fills it.
  const std::vector<Case> cases = {
      {"full screen",
       Pattern(640, 350, 16),
       PcxLayout::kFourPlanes,
       {331, 347, 1000, 4096, 20000, 70000}},
      {"lines of 9 bytes", Pattern(72, 350, 2), PcxLayout::kOnePlane, {140, 200, 1000}},
  };
  for (const Case& c : cases) {
    PcxOptions options;
    options.layout = c.layout;
    const std::string library = OnePictureLibrary(tools::EncodePcx(c.source, options));
    for (std::size_t size : c.sizes) {
      KitBench bench(size);
      bench.AddLibrary(library);
      // A picture smaller than the buffer would never fill it, and the case would prove nothing
      // about large reads.
      ASSERT_LT(size, library.size()) << c.what << ": the body must fill the buffer";
      ASSERT_EQ(bench.Draw("TALVSHVG.PCX"), picture_result::kDone) << c.what << ", " << size;
      EXPECT_TRUE(bench.sink.screen.pixels == c.source.pixels) << c.what << ", " << size;
      EXPECT_LE(bench.LargestRead(), std::min<std::size_t>(size - 10, 0xFFFF))
          << c.what << ", " << size;
      EXPECT_TRUE(bench.GuardsIntact()) << c.what << ", " << size;
    }
  }
}

TEST(PcxDecoding, TooSmallOrMissingBufferIsRefusedWithoutWritingOutsideIt) {
  const std::string library = OnePictureLibrary(tools::EncodePcx(Pattern(640, 350, 16)));
  struct Case {
    std::size_t size;
    std::int16_t result;
  };
  // 131 cannot take the library header, 137 the PCX header, 320 the plane lines.
  for (Case c :
       {Case{0, picture_result::kSmallBuffer}, Case{131, picture_result::kSmallBuffer},
        Case{137, picture_result::kSmallBuffer}, Case{320, picture_result::kSmallBuffer}}) {
    KitBench bench(c.size);
    bench.AddLibrary(library);
    EXPECT_EQ(bench.Draw("TALVSHVG.PCX"), c.result) << c.size;
    // A buffer that is too small has to be noticed before the first plane row goes out, not
    // halfway down the picture.
    EXPECT_EQ(bench.sink.rows, 0) << c.size;
    // Sizes up to 10 allow no read at all; without the test the unsigned subtraction would wrap to
    // a huge limit. At 131 the limit is 121, so the 122-byte library header may not even be asked
    // for.
    EXPECT_LE(bench.LargestRead(), c.size > 10 ? c.size - 10 : 0) << c.size;
    EXPECT_TRUE(bench.GuardsIntact()) << c.size;
    EXPECT_EQ(bench.sim.OpenFiles(), 0) << c.size;
  }
}

}  // namespace
}  // namespace talv
