// What the displays show and where the CPU reaches their memory: text written to memory comes
// out in the picture, the graphics modes open the window at A000h and the text modes close
// it again, and the Hercules card's configuration switch opens its memory.
#include <gtest/gtest.h>

#include <cstdint>

#include "display_test_support.h"

namespace pc::display {
namespace {

using testing::Bench;

TEST(DisplayModesTest, TextWrittenToMemoryIsShown) {
  for (std::string_view name : testing::kAdapters) {
    SCOPED_TRACE(name);
    Bench bench(name);
    const bool mono = name != "cga" && name != "ega" && name != "vga";
    const std::uint32_t text = mono ? 0xB0000 : 0xB8000;
    bench.WriteWord(text + 2 * 81, 0x1E41);    // row 1, column 1 (from 0)
    bench.WriteWord(text + 2 * 1999, 0x7042);  // the last cell
    bench.WriteWord(text + 4000, 0x0F43);      // past page 0's 2000 cells
    Picture shown = bench.adapter().Shown();
    EXPECT_FALSE(shown.graphics);
    EXPECT_EQ(shown.monochrome, mono);
    EXPECT_EQ(shown.mode, mono ? 7 : 3);
    EXPECT_EQ(shown.cells[81], 0x1E41);
    EXPECT_EQ(shown.cells[1999], 0x7042);
    EXPECT_EQ(shown.cells[0], 0x0720);
    EXPECT_TRUE(shown.rgb.empty());
  }
}

struct WindowCase {
  const char* name;
  std::uint8_t graphics, text;
  FarPtr text_probe;
  bool monochrome;
};

const WindowCase kWindows[] = {
    {"ega", 0x10, 0x03, {0xB800, 0x0FA0}, false},
    {"ega-mono", 0x0F, 0x07, {0xB000, 0x0FA0}, true},
    {"vga", 0x10, 0x03, {0xB800, 0x0FA0}, false},
    {"vga-mono", 0x0F, 0x07, {0xB000, 0x0FA0}, true},
};

TEST(DisplayModesTest, GraphicsModesOpenTheWindowAndTextModesCloseIt) {
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.name);
    Bench bench(c.name);
    bench.SetMode(c.graphics);
    EXPECT_TRUE(bench.Answers(FarPtr{0xA000, 0x0000}));
    EXPECT_TRUE(bench.Answers(FarPtr{0xA000, 0xFFFE}));
    EXPECT_FALSE(bench.Answers(c.text_probe)) << "no text buffer in graphics";
    bench.adapter().Write(0xA0000 + 80, 0xFF);  // row 1, pixels 0-7: value 15 (all planes)

    Picture shown = bench.adapter().Shown();
    EXPECT_TRUE(shown.graphics);
    EXPECT_EQ(shown.monochrome, c.monochrome);
    EXPECT_EQ(shown.mode, c.graphics);
    ASSERT_EQ(shown.width, 640);
    ASSERT_EQ(shown.height, 350);
    ASSERT_EQ(shown.rgb.size(), 640u * 350 * 3);
    ASSERT_EQ(shown.values.size(), 640u * 350);
    EXPECT_EQ(shown.values[0], 0);
    // Mode 0Fh has planes 0 and 2 only: value 15 selects palette register 5.
    EXPECT_EQ(shown.values[640 + 7], c.monochrome ? 5 : 15);
    EXPECT_EQ(shown.values[640 + 8], 0);
    EXPECT_EQ(shown.rgb[640 * 3], 0xFF) << "white, or intense";

    bench.SetMode(c.text);
    EXPECT_FALSE(bench.Answers(FarPtr{0xA000, 0x0000}));
    EXPECT_TRUE(bench.Answers(c.text_probe));
    EXPECT_FALSE(bench.adapter().Shown().graphics);

    // Back in graphics with bit 7: the planes kept what was drawn.
    bench.SetMode(static_cast<std::uint8_t>(c.graphics | 0x80));
    EXPECT_EQ(bench.adapter().Shown().values[640], c.monochrome ? 5 : 15);
    bench.SetMode(c.graphics);
    EXPECT_EQ(bench.adapter().Shown().values[640], 0);
  }
}

TEST(DisplayModesTest, HerculesConfigurationOpensItsMemory) {
  struct ConfigCase {
    const char* name;
    std::uint8_t configuration;                  // written to 3BFh
    bool first_4k, upper_32k_of_page_0, page_1;  // B000:0FA0, B000:7FFE, B800:0000
  };
  const ConfigCase kConfigs[] = {
      {"hercules", 0x00, true, true, false},       {"hercules", 0x01, true, true, false},
      {"hercules", 0x03, true, true, true},        {"hercules-gated", 0x00, true, false, false},
      {"hercules-gated", 0x01, true, true, false}, {"hercules-gated", 0x02, true, false, true},
      {"hercules-gated", 0x03, true, true, true},
  };
  for (const ConfigCase& c : kConfigs) {
    SCOPED_TRACE(::testing::Message() << c.name << ", 3BFh = " << int{c.configuration});
    Bench bench(c.name);
    ASSERT_TRUE(bench.adapter().Out(0x3BF, c.configuration));
    EXPECT_EQ(bench.Answers(FarPtr{0xB000, 0x0FA0}), c.first_4k);
    EXPECT_EQ(bench.Answers(FarPtr{0xB000, 0x7FFE}), c.upper_32k_of_page_0);
    EXPECT_EQ(bench.Answers(FarPtr{0xB800, 0x0000}), c.page_1);
  }
}

TEST(DisplayModesTest, GatedHerculesKeepsItsMemoryWhileTheGateIsShut) {
  Bench bench("hercules-gated");
  bench.adapter().Out(0x3BF, 0x01);
  bench.WriteWord(0xB7FFE, 0x1234);
  bench.adapter().Out(0x3BF, 0x00);
  EXPECT_EQ(bench.ReadWord(0xB7FFE), 0xFFFF);
  bench.adapter().Out(0x3BF, 0x01);
  EXPECT_EQ(bench.ReadWord(0xB7FFE), 0x1234);
  EXPECT_EQ(bench.ReadWord(0xB0FFE), 0x0720) << "not an alias of the first 4 KiB";
}

TEST(DisplayModesTest, ModeControlWithVideoOffBlanksTheText) {
  struct VideoOff {
    const char* name;
    std::uint16_t port;
  };
  for (const VideoOff& c :
       {VideoOff{"cga", 0x3D8}, VideoOff{"mda", 0x3B8}, VideoOff{"hercules", 0x3B8}}) {
    SCOPED_TRACE(c.name);
    Bench bench(c.name);
    bench.adapter().Out(c.port, 0x21);  // video enable (bit 3) off
    EXPECT_EQ(bench.adapter().Shown().cells[0], 0);
    bench.adapter().Out(c.port, 0x29);
    EXPECT_EQ(bench.adapter().Shown().cells[0], 0x0720);
  }
}

}  // namespace
}  // namespace pc::display
