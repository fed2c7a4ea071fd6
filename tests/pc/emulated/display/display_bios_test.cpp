// Interrupt 10h as each adapter's BIOS answers it: what every BIOS knows (set mode, cursor,
// get mode), the EGA information and the display combination where a BIOS has them, the
// registers left as they were where it does not, and the palette functions.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "display_test_support.h"
#include "pc/bios_data_area.h"

namespace pc::display {
namespace {

using testing::Bench;

// Compares the general registers, ES and the carry flag; a change to another register goes
// unnoticed.
void ExpectSame(const Registers& got, const Registers& want) {
  EXPECT_EQ(got.ax, want.ax);
  EXPECT_EQ(got.bx, want.bx);
  EXPECT_EQ(got.cx, want.cx);
  EXPECT_EQ(got.dx, want.dx);
  EXPECT_EQ(got.es, want.es);
  EXPECT_EQ(got.carry(), want.carry());
}

// CX and DX default to marker values, so a BIOS that writes to them in a call it should leave
// alone shows up in ExpectSame.
Registers With(std::uint16_t ax, std::uint16_t bx, std::uint16_t cx = 0xCCCC,
               std::uint16_t dx = 0xDDDD) {
  Registers regs;
  regs.ax = ax;
  regs.bx = bx;
  regs.cx = cx;
  regs.dx = dx;
  return regs;
}

// What a model answers right after power-on. An empty field means that its BIOS does not handle
// the function. ega_bx and ega_cx are filled together, because the test reads ega_cx whenever
// ega_bx is there; later tests also take ega_bx as the sign of an EGA or VGA BIOS.
struct AnswersCase {
  const char* name;
  std::uint8_t mode;
  std::optional<std::uint16_t> ega_bx, ega_cx;  // AH=12h BL=10h: BH display, BL memory; switches
  std::optional<std::uint8_t> combination_bl;   // AX=1A00h
};

const AnswersCase kAnswers[] = {
    {"cga", 3, std::nullopt, std::nullopt, std::nullopt},
    {"mda", 7, std::nullopt, std::nullopt, std::nullopt},
    {"hercules", 7, std::nullopt, std::nullopt, std::nullopt},
    {"hercules-gated", 7, std::nullopt, std::nullopt, std::nullopt},
    {"ega", 3, 0x0003, 0x0009, std::nullopt},
    {"ega-mono", 7, 0x0103, 0x000B, std::nullopt},
    {"vga", 3, 0x0003, 0x0009, 0x08},
    {"vga-mono", 7, 0x0103, 0x000B, 0x07},
};

TEST(DisplayBiosTest, GetModeEgaInformationAndDisplayCombination) {
  for (const AnswersCase& c : kAnswers) {
    SCOPED_TRACE(c.name);
    Bench bench(c.name);
    bool handled = false;

    // BH goes in as FFh so that the page number 0 is seen to be written, and BL as 55h so that a
    // change to it would show.
    Registers mode = bench.Call(With(0x0F00, 0xFF55), &handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(mode.al(), c.mode);
    EXPECT_EQ(mode.ah(), 80);
    EXPECT_EQ(mode.bx, 0x0055) << "BH the page, BL untouched";

    const Registers ega_in = With(0x1200, 0xFF10);
    Registers ega = bench.Call(ega_in, &handled);
    EXPECT_EQ(handled, c.ega_bx.has_value());
    if (c.ega_bx) {
      EXPECT_EQ(ega.bx, *c.ega_bx);
      EXPECT_EQ(ega.cx, *c.ega_cx);
    } else {
      ExpectSame(ega, ega_in);  // BL still 10h: no EGA BIOS
    }
    // Subfunction 32h changes none of the compared registers on these models, not even where 10h
    // is answered.
    ExpectSame(bench.Call(With(0x1200, 0x0032)), With(0x1200, 0x0032));

    const Registers dcc_in = With(0x1A00, 0xFFFF);
    // The alternate display is passed in here and must come back in BH; AL turns from 00h to 1Ah
    // as the sign that the function exists.
    Registers dcc = bench.Call(dcc_in, &handled, bios_video::kMda);
    EXPECT_EQ(handled, c.combination_bl.has_value());
    if (c.combination_bl) {
      EXPECT_EQ(dcc.al(), 0x1A);
      EXPECT_EQ(dcc.bl(), *c.combination_bl);
      EXPECT_EQ(dcc.bh(), bios_video::kMda) << "the alternate display";
    } else {
      ExpectSame(dcc, dcc_in);  // AL still 00h
    }
  }
}

TEST(DisplayBiosTest, UnknownFunctionsLeaveTheRegisters) {
  const std::uint16_t kUnknown[] = {0x4F00, 0xFE00};  // VESA, none of these BIOSes
  for (const AnswersCase& c : kAnswers) {
    SCOPED_TRACE(c.name);
    Bench bench(c.name);
    for (std::uint16_t ax : kUnknown) {
      // Starts as true so that the false below has to come from the call.
      bool handled = true;
      ExpectSame(bench.Call(With(ax, 0x1234), &handled), With(ax, 0x1234));
      EXPECT_FALSE(handled) << std::hex << ax;
    }
    // The palette functions are the EGA's and VGA's.
    bool handled = false;
    bench.Call(With(0x1000, 0x3F01), &handled);
    EXPECT_EQ(handled, c.ega_bx.has_value());
  }
}

// The data area holds one word per page, row in the high byte and column in the low, so page 3 is
// 6 bytes past page 0.
FarPtr CursorOf(std::uint16_t page) {
  return bda::At(static_cast<std::uint16_t>(bda::kCursorPositions + page * 2));
}

TEST(DisplayBiosTest, CursorFunctionsKeepTheDataAreaAndProgramTheCrtController) {
  for (const AnswersCase& c : kAnswers) {
    SCOPED_TRACE(c.name);
    Bench bench(c.name);
    // The port comes from the data area, since it is 3B4h on the monochrome models and 3D4h on the
    // colour ones.
    const std::uint16_t crtc = bench.memory().Word(bda::At(bda::kCrtBasePort));

    bench.Call(With(0x0100, 0, 0x2000));          // hidden
    bench.Call(With(0x0200, 0x0000, 0, 0x0A14));  // page 0: row 10, column 20
    bench.Call(With(0x0200, 0x0300, 0, 0x0102));  // page 3, not shown

    Registers cursor = bench.Call(With(0x0300, 0x0000, 0, 0));
    EXPECT_EQ(cursor.dx, 0x0A14);
    EXPECT_EQ(cursor.cx, 0x2000);
    EXPECT_EQ(bench.Call(With(0x0300, 0x0300, 0, 0)).dx, 0x0102);
    EXPECT_EQ(bench.memory().Word(CursorOf(3)), 0x0102);
    EXPECT_EQ(bench.memory().Word(bda::At(bda::kCursorShape)), 0x2000);

    // The cursor address registers read back on every CRT controller: 10 * 80 + 20.
    bench.adapter().Out(crtc, 0x0E);
    // 820 is 0334h, high byte in register 0Eh and low byte in 0Fh. The cursor of page 3 was set
    // last and must not have reached the controller, because that page is not shown.
    EXPECT_EQ(bench.In(crtc + 1), 0x03);
    bench.adapter().Out(crtc, 0x0F);
    EXPECT_EQ(bench.In(crtc + 1), 0x34);
  }
}

// The 6845 of the CGA, the MDA and the Hercules decodes eight ports, its index and data pair
// four times over; the CRT controllers of the EGA and the VGA decode the pair alone.
TEST(DisplayBiosTest, OnlyThe6845AnswersAtTheAliasesOfItsPorts) {
  for (std::string_view name : testing::kAdapters) {
    SCOPED_TRACE(name);
    Bench bench(name);
    const std::uint16_t crtc = bench.memory().Word(bda::At(bda::kCrtBasePort));
    const bool aliases = name == "cga" || name == "mda" || name.starts_with("hercules");
    // What register 0Fh should hold now. The pairs get 11h, 22h, 33h and 44h in turn: a 6845 takes
    // each, while on an EGA or VGA the value stays 0 until the third pair, the real one, and 33h
    // remains after the fourth.
    std::uint8_t held = 0;
    bench.adapter().Out(crtc, 0x0F);
    bench.adapter().Out(crtc + 1, held);
    for (int pair = 0; pair < 4; ++pair) {
      const auto index_port = static_cast<std::uint16_t>(crtc - 4 + 2 * pair);
      const auto value = static_cast<std::uint8_t>(0x11 * (pair + 1));
      bench.adapter().Out(index_port, 0x0F);
      bench.adapter().Out(index_port + 1, value);
      if (aliases || index_port == crtc) held = value;
      // Selects the register again through the real port, so the read does not depend on what the
      // alias did to the index.
      bench.adapter().Out(crtc, 0x0F);
      EXPECT_EQ(bench.In(crtc + 1), held) << std::hex << index_port;
    }
  }
}

TEST(DisplayBiosTest, SetModeResetsTheFieldsAndClearsTheScreenUnlessBit7) {
  for (const AnswersCase& c : kAnswers) {
    SCOPED_TRACE(c.name);
    Bench bench(c.name);
    AddressSpace& memory = bench.memory();
    const std::uint32_t text = c.mode == 7 ? 0xB0000 : 0xB8000;
    const bool ega_bios = c.ega_bx.has_value();
    bench.WriteWord(text, 0x1E41);
    // Shape and position are moved off their defaults so that the reset by the mode set can be
    // seen.
    bench.Call(With(0x0100, 0, 0x0000));
    bench.Call(With(0x0200, 0x0000, 0, 0x0505));

    // Bit 7 saves the screen contents but not the cursor: its position and shape are reset all the
    // same, and the mode byte is stored without the bit.
    bench.SetMode(static_cast<std::uint8_t>(c.mode | 0x80));
    EXPECT_EQ(bench.ReadWord(text), 0x1E41) << "kept";
    EXPECT_EQ(memory.Byte(bda::At(bda::kVideoMode)), c.mode);
    EXPECT_EQ(memory.Word(CursorOf(0)), 0);
    EXPECT_EQ(memory.Word(bda::At(bda::kCursorShape)), c.mode == 7 ? 0x0B0C : 0x0607);
    // The EGA and VGA BIOSes report the bit back; the motherboard's does not keep it.
    EXPECT_EQ(bench.Call(With(0x0F00, 0)).al(), ega_bios ? (c.mode | 0x80) : c.mode);

    bench.SetMode(c.mode);
    EXPECT_EQ(bench.ReadWord(text), 0x0720) << "cleared";
    EXPECT_EQ(bench.Call(With(0x0F00, 0)).al(), c.mode);
    if (ega_bios) {
      EXPECT_EQ(memory.Byte(bda::At(bda::kEgaInfo)) & 0x80, 0);
    }
  }
}

TEST(DisplayBiosTest, ModesTheAdapterHasNotAreIgnored) {
  struct Refused {
    const char* name;
    std::uint8_t mode;
  };
  const Refused kRefused[] = {{"cga", 0x07},      {"cga", 0x10},      {"mda", 0x03},
                              {"hercules", 0x0F}, {"ega", 0x07},      {"ega", 0x0F},
                              {"ega-mono", 0x03}, {"ega-mono", 0x10}, {"vga", 0x13},
                              {"vga-mono", 0x10}};
  for (const Refused& c : kRefused) {
    SCOPED_TRACE(::testing::Message() << c.name << " mode " << std::hex << int{c.mode});
    Bench bench(c.name);
    const std::uint8_t before = bench.memory().Byte(bda::At(bda::kVideoMode));
    const std::uint32_t text = before == 7 ? 0xB0000 : 0xB8000;
    // The marker shows that a refused mode does not clear the screen either: these modes have bit
    // 7 clear, so one that was accepted would not keep the text.
    bench.WriteWord(text, 0x1E41);
    bench.SetMode(c.mode);
    EXPECT_EQ(bench.memory().Byte(bda::At(bda::kVideoMode)), before);
    EXPECT_EQ(bench.adapter().Shown().mode, before);
    EXPECT_EQ(bench.ReadWord(text), 0x1E41);
  }
}

TEST(DisplayBiosTest, GraphicsModeFieldsAndBackToText) {
  struct GraphicsCase {
    const char* name;
    std::uint8_t graphics, text;
    std::uint8_t ega_info;
  };
  const GraphicsCase kCases[] = {{"ega", 0x10, 0x03, 0x60},
                                 {"ega-mono", 0x0F, 0x07, 0x62},
                                 {"vga", 0x10, 0x03, 0x60},
                                 {"vga-mono", 0x0F, 0x07, 0x62}};
  for (const GraphicsCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Bench bench(c.name);
    AddressSpace& memory = bench.memory();
    bench.SetMode(c.graphics);
    EXPECT_EQ(memory.Byte(bda::At(bda::kVideoMode)), c.graphics);
    EXPECT_EQ(memory.Word(bda::At(bda::kColumns)), 80);
    // A plane of 640 x 350 pixels takes 28000 bytes, which the page size rounds up to 32 KiB; the
    // 4000 bytes of 80 x 25 text round up to 4 KiB below.
    EXPECT_EQ(memory.Word(bda::At(bda::kPageSize)), 0x8000);
    EXPECT_EQ(memory.Byte(bda::At(bda::kRows)), 24);
    EXPECT_EQ(memory.Byte(bda::At(bda::kEgaInfo)), c.ega_info);
    EXPECT_EQ(bench.Call(With(0x0F00, 0)).al(), c.graphics);
    bench.SetMode(c.text);
    EXPECT_EQ(memory.Byte(bda::At(bda::kVideoMode)), c.text);
    EXPECT_EQ(memory.Word(bda::At(bda::kPageSize)), 0x1000);
  }
}

TEST(DisplayBiosTest, PaletteFunctionsChangeTheColoursShown) {
  for (const char* name : {"ega", "vga"}) {
    SCOPED_TRACE(name);
    Bench bench(name);
    Adapter& adapter = bench.adapter();
    bench.SetMode(0x10);
    adapter.Write(0xA0000, 0xFF);  // the first 8 pixels get value 15 (all planes)
    EXPECT_EQ(adapter.Shown().rgb[0], 0xFF) << "palette 15: white";

    // BL is the register and BH the colour. The palette changes and the memory does not, so the
    // pixel's value stays 15 while its colour turns from white to blue.
    bench.Call(With(0x1000, 0x010F));  // register 15 := 01h, blue
    Picture shown = adapter.Shown();
    EXPECT_EQ(shown.values[0], 15);
    EXPECT_EQ(shown.rgb[0], 0x00);
    EXPECT_EQ(shown.rgb[2], 0xAA);

    // 1002h: the 16 registers and the border from ES:DX.
    AddressSpace& memory = bench.memory();
    const FarPtr table{0x2000, 0x0100};
    for (std::uint16_t n = 0; n < 17; ++n) {
      // Registers 0 and 15 are the two that the picture uses, the first 8 pixels having value 15
      // and the untouched ones 0, so these get colours that can be told apart.
      const std::uint8_t colour = n == 15 ? 0x04 : n == 0 ? 0x01 : 0x00;
      memory.SetByte(AddressSpace::Advance(table, n), colour);
    }
    Registers regs = With(0x1002, 0, 0, table.offset);
    regs.es = table.segment;
    bench.Call(regs);
    shown = adapter.Shown();
    EXPECT_EQ(shown.rgb[0], 0xAA) << "register 15 := 04h, red";
    EXPECT_EQ(shown.rgb[2], 0x00);
    EXPECT_EQ(shown.values[8], 0);
    // Pixel 8 was not written, so it shows register 0; its blue byte is at 8 * 3 + 2 = 26.
    EXPECT_EQ(shown.rgb[8 * 3 + 2], 0xAA) << "register 0 := 01h, blue";
  }
}

}  // namespace
}  // namespace pc::display
