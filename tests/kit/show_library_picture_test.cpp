// The kit's picture on the screen of a simulated EGA or VGA: where it lands, what is cut off, the
// colours a two-colour picture gets in sixteen, the planes left open for the program, and the
// display type that a refused selection leaves in place.
#include "kit/show_library_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/display_mode.h"
#include "kit/plane_writer.h"
#include "pc/bios_video.h"
#include "tests/kit/kit_bench.h"
#include "tools/pcx_encoder.h"
#include "tools/picture_library_writer.h"

namespace talv {
namespace {

constexpr char kPictureName[] = "TESTPICT.PCX";
constexpr int kWidth = 640, kHeight = 350;

struct Placed {
  std::uint16_t x = 1, y = 0;
};

// A library of one picture on a machine with these adapters, the display type selected and its
// mode set, then the picture shown at x, y; `after` runs on the machine once it is shown.
struct ShowBench {
  explicit ShowBench(const std::string& pcx, std::vector<std::string> adapters = {"vga"})
      : bench(kTitleBufferSize, pc::SimOptions::WithAdapters(std::move(adapters))) {
    bench.AddLibrary(tools::WriteLibrary({{kPictureName, pcx}}));
  }

  std::int16_t Show(
      Placed at, std::uint8_t type = kDisplayEga640x350x16,
      const std::function<void(pc::Pc&)>& after = [](pc::Pc&) {}) {
    std::int16_t result = 99;
    bench.sim.Run([&](pc::Pc& pc) {
      EXPECT_EQ(SelectDisplayType(pc, bench.kit, type), picture_result::kDone);
      EXPECT_EQ(SetDisplayMode(pc, bench.kit, 1), picture_result::kDone);
      result = ShowLibraryPicture(pc, bench.kit, kLibraryName, kPictureName, at.x, at.y, 0);
      after(pc);
    });
    shown = bench.sim.Picture();
    EXPECT_TRUE(InGraphics());
    return result;
  }

  std::uint8_t Value(int x, int y) const {
    return shown.values[static_cast<std::size_t>(y) * kWidth + x];
  }
  tools::Rgb Colour(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * kWidth + x) * 3;
    return tools::Rgb{shown.rgb[at], shown.rgb[at + 1], shown.rgb[at + 2]};
  }
  bool InGraphics() const {
    return shown.graphics && shown.values.size() == std::size_t{kWidth} * kHeight;
  }
  // The pixels of the rectangle that do not hold the value; all of them on a screen in text.
  int Differing(int left, int top, int right, int bottom, std::uint8_t value) const {
    if (!InGraphics()) return (right - left + 1) * (bottom - top + 1);
    int differing = 0;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) differing += Value(x, y) != value ? 1 : 0;
    }
    return differing;
  }

  KitBench bench;
  pc::display::Picture shown;
};

std::string Filled(int width, int height, std::uint8_t colour) {
  return tools::EncodePcx(tools::IndexedImage(width, height, colour));
}

TEST(ShowLibraryPicture, XCountsFromOneAndRoundsDownToAByte) {
  struct Case {
    std::uint16_t x;
    int column;
  };
  for (const Case c :
       {Case{1, 0}, Case{2, 0}, Case{8, 0}, Case{9, 8}, Case{16, 8}, Case{17, 16}, Case{100, 96}}) {
    ShowBench show(Filled(16, 3, 9));
    ASSERT_EQ(show.Show({c.x, 20}), picture_result::kDone) << c.x;
    EXPECT_EQ(show.Differing(c.column, 20, c.column + 15, 22, 9), 0) << c.x;
    EXPECT_EQ(show.Differing(0, 20, c.column - 1, 22, 0), 0) << c.x << ": left of the picture";
    EXPECT_EQ(show.Differing(c.column + 16, 20, kWidth - 1, 22, 0), 0) << c.x << ": right of it";
    EXPECT_EQ(show.Differing(0, 19, kWidth - 1, 19, 0), 0) << c.x << ": y is the pixel row";
    EXPECT_EQ(show.Differing(0, 23, kWidth - 1, 23, 0), 0) << c.x;
  }
}

// What does not fit on the row is cut off: no byte of it lands at the start of the next row.
TEST(ShowLibraryPicture, APictureWiderThanTheSpaceLeftIsCutAtTheRightEdge) {
  struct Case {
    std::uint16_t x;
    int width;
    int column;
  };
  for (const Case c : {Case{9, 640, 8}, Case{601, 100, 600}, Case{633, 64, 632}}) {
    ShowBench show(Filled(c.width, 4, 9));
    ASSERT_EQ(show.Show({c.x, 10}), picture_result::kDone) << c.x;
    EXPECT_EQ(show.Differing(c.column, 10, kWidth - 1, 13, 9), 0) << c.x;
    EXPECT_EQ(show.Differing(0, 10, c.column - 1, 14, 0), 0) << c.x << ": nothing wrapped";
    EXPECT_EQ(show.Differing(0, 14, kWidth - 1, 14, 0), 0) << c.x;
  }
}

// Its one plane goes into all four, so that its two colours are registers 0 and 15; the
// picture's own colours, not the ones the mode set left there.
TEST(ShowLibraryPicture, ATwoColourPictureInSixteenColoursTakesRegistersZeroAndFifteen) {
  tools::IndexedImage image(64, 8, 0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) image.at(x, y) = (x / 8 + y) % 2 == 0 ? 1 : 0;
  }
  tools::PcxOptions options;
  options.layout = tools::PcxLayout::kOnePlane;
  options.palette[0] = tools::Rgb{0x00, 0x00, 0xAA};  // blue
  options.palette[1] = tools::Rgb{0xFF, 0xFF, 0x55};  // yellow
  ShowBench show(tools::EncodePcx(image, options));
  ASSERT_EQ(show.Show({1, 0}), picture_result::kDone);
  ASSERT_TRUE(show.InGraphics());
  const tools::Rgb blue = tools::EgaColour(EgaColourOf(0x00, 0x00, 0xAA));
  const tools::Rgb yellow = tools::EgaColour(EgaColourOf(0xFF, 0xFF, 0x55));
  int wrong = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const bool set = image.at(x, y) == 1;
      if (show.Value(x, y) != (set ? 15 : 0) || !(show.Colour(x, y) == (set ? yellow : blue))) {
        if (++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_TRUE(show.Colour(200, 100) == blue) << "the background is register 0 as well";
}

// A program that writes into the planes after the picture writes into all four, as after a
// mode set; a picture cut short leaves them so too.
TEST(ShowLibraryPicture, LeavesTheMapMaskOnAllFourPlanes) {
  struct Case {
    const char* what;
    std::string pcx;
    std::int16_t result;
  };
  const std::string whole = Filled(32, 4, 9);
  const std::vector<Case> cases = {
      {"whole picture", whole, picture_result::kDone},
      {"picture cut short", whole.substr(0, whole.size() - 3), picture_result::kTruncated},
  };
  for (const Case& c : cases) {
    ShowBench show(c.pcx);
    const auto after = [](pc::Pc& pc) {
      pc.PokeByte(pc::FarPtr{pc::bios_video::kGraphicsSegment, 100 * 80 + 10}, 0xFF);
    };
    ASSERT_EQ(show.Show({1, 0}, kDisplayEga640x350x16, after), c.result) << c.what;
    EXPECT_EQ(show.Differing(80, 100, 87, 100, 15), 0) << c.what;
  }
}

// A type that the display cannot show, or that the kit does not draw, is refused, and the one
// accepted before still draws in its mode.
TEST(ShowLibraryPicture, ARefusedDisplayTypeKeepsTheTypeAcceptedBefore) {
  struct Case {
    std::vector<std::string> adapters;
    std::uint8_t accepted, refused;
    std::uint8_t mode;
    std::uint8_t value;  // of the picture's pixels in that mode
  };
  const Case cases[] = {
      {{"vga"}, kDisplayEga640x350x16, 3, 0x10, 9},
      {{"vga-mono"}, kDisplayEga640x350x2, kLastDisplayType + 1, 0x0F, 5},
      {{"ega"}, kDisplayEga640x350x16, kDisplayEga640x350x2, 0x10, 9},
      {{"ega-mono"}, kDisplayEga640x350x2, kDisplayEga640x350x16, 0x0F, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adapters.front() + " refusing " + std::to_string(c.refused));
    tools::PcxOptions options;
    options.layout = c.accepted == kDisplayEga640x350x2 ? tools::PcxLayout::kOnePlane
                                                        : tools::PcxLayout::kFourPlanes;
    ShowBench show(tools::EncodePcx(tools::IndexedImage(24, 2, c.value == 9 ? 9 : 1), options),
                   c.adapters);
    std::int16_t refusal = 99, shown = 99;
    show.bench.sim.Run([&](pc::Pc& pc) {
      ASSERT_EQ(SelectDisplayType(pc, show.bench.kit, c.accepted), picture_result::kDone);
      refusal = SelectDisplayType(pc, show.bench.kit, c.refused);
      EXPECT_EQ(SetDisplayMode(pc, show.bench.kit, 1), picture_result::kDone);
      shown = ShowLibraryPicture(pc, show.bench.kit, kLibraryName, kPictureName, 1, 0, 0);
    });
    EXPECT_EQ(refusal, picture_result::kNoDisplay);
    EXPECT_EQ(show.bench.kit.display_type, c.accepted);
    EXPECT_EQ(shown, picture_result::kDone);
    show.shown = show.bench.sim.Picture();
    EXPECT_EQ(show.shown.mode, c.mode);
    EXPECT_EQ(show.Differing(0, 0, 23, 1, c.value), 0);
  }
}

}  // namespace
}  // namespace talv
