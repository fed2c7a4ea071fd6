// What the BIOS mode set leaves in the registers: modes 10h and 0Fh on both chips, the text
// modes that put back what a graphics program changed, and the memory the planes keep.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "ega_test_support.h"

namespace pc::display {
namespace {

using testing::EgaFixture;
using testing::kWindow;

// Rows in the table below fill these fields by position, and everything after the mode is a byte,
// so two swapped values would still compile. Keep the field order and the columns in step.
struct ModeCase {
  VideoChip chip;
  std::uint8_t mode;
  std::uint8_t map_mask, memory_mode;                    // sequencer 2, 4
  std::uint8_t graphics_mode, miscellaneous, dont_care;  // graphics controller 5, 6, 7
  // Entries 6, 4 and 8 are enough to tell the palettes apart: 14h, 04h, 38h in modes 10h and 3,
  // 00h, 18h, 00h in mode 0Fh, and 08h, 08h, 10h in mode 7.
  std::uint8_t palette_6, palette_4, palette_8;          // attribute palette registers
  std::uint8_t mode_control, plane_enable, panning;      // attribute 10h, 12h, 13h
};

// The two chips share their values in the graphics modes. In the text modes they part: the memory
// mode is 03h on the EGA and 02h on the VGA, and mode 3 also differs in mode control (08h, 0Ch)
// and panning (00h, 08h).
const ModeCase kModes[] = {
    {VideoChip::kEga, 0x10, 0x0F, 0x06, 0x00, 0x05, 0x0F, 0x14, 0x04, 0x38, 0x01, 0x0F, 0x00},
    {VideoChip::kVga, 0x10, 0x0F, 0x06, 0x00, 0x05, 0x0F, 0x14, 0x04, 0x38, 0x01, 0x0F, 0x00},
    {VideoChip::kEga, 0x0F, 0x0F, 0x06, 0x00, 0x05, 0x05, 0x00, 0x18, 0x00, 0x0B, 0x05, 0x00},
    {VideoChip::kVga, 0x0F, 0x0F, 0x06, 0x00, 0x05, 0x05, 0x00, 0x18, 0x00, 0x0B, 0x05, 0x00},
    {VideoChip::kEga, 0x03, 0x03, 0x03, 0x10, 0x0E, 0x00, 0x14, 0x04, 0x38, 0x08, 0x0F, 0x00},
    {VideoChip::kVga, 0x03, 0x03, 0x02, 0x10, 0x0E, 0x00, 0x14, 0x04, 0x38, 0x0C, 0x0F, 0x08},
    {VideoChip::kEga, 0x07, 0x03, 0x03, 0x10, 0x0A, 0x00, 0x08, 0x08, 0x10, 0x0E, 0x0F, 0x08},
    {VideoChip::kVga, 0x07, 0x03, 0x02, 0x10, 0x0A, 0x00, 0x08, 0x08, 0x10, 0x0E, 0x0F, 0x08},
};

TEST(EgaModesTest, ModeSetLoadsTheBiosRegisterValues) {
  for (const ModeCase& c : kModes) {
    // The fixture sets the mode itself. The display stays a colour one even for modes 0Fh and 7,
    // so the expected registers follow the chip and the mode alone.
    EgaFixture fixture(c.chip, Display::kColour, c.mode);
    const EgaGraphics& ega = fixture.ega_;
    // The registers are read from the controller objects and not through the ports, because the
    // EGA's ports do not read back.
    const EgaGraphicsController& graphics = ega.graphics_controller();
    const EgaAttributeController& attribute = ega.attribute_controller();
    SCOPED_TRACE(::testing::Message() << (c.chip == VideoChip::kEga ? "EGA" : "VGA") << " mode "
                                      << std::hex << int{c.mode});
    EXPECT_EQ(ega.sequencer().Register(2), c.map_mask);
    EXPECT_EQ(ega.sequencer().Register(4), c.memory_mode);
    EXPECT_EQ(graphics.Register(5), c.graphics_mode);
    EXPECT_EQ(graphics.Register(6), c.miscellaneous);
    EXPECT_EQ(graphics.Register(7), c.dont_care);
    // A full bit mask lets a write reach all eight pixels of a byte.
    EXPECT_EQ(graphics.Register(8), 0xFF);
    for (int index = 0; index < 5; ++index)
      EXPECT_EQ(graphics.Register(static_cast<std::uint8_t>(index)), 0);
    EXPECT_EQ(attribute.Register(6), c.palette_6);
    EXPECT_EQ(attribute.Register(4), c.palette_4);
    EXPECT_EQ(attribute.Register(8), c.palette_8);
    EXPECT_EQ(attribute.Register(0x10), c.mode_control);
    EXPECT_EQ(attribute.Register(0x11), 0x00);
    EXPECT_EQ(attribute.Register(0x12), c.plane_enable);
    EXPECT_EQ(attribute.Register(0x13), c.panning);
    // Loading the palette must end with the palette handed back to the display, or the screen
    // would stay blank.
    EXPECT_TRUE(attribute.DisplayEnabled());
  }
}

TEST(EgaModesTest, TheWholePalettesOfTheGraphicsModesAndTheMonochromeText) {
  const std::array<std::uint8_t, 16> mode_10 = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  // Mode 0Fh's plane enable is 05h, so pixels select only entries 0, 1, 4 and 5. The others matter
  // once a program changes that mask.
  const std::array<std::uint8_t, 16> mode_0f = {0x00, 0x08, 0x00, 0x00, 0x18, 0x18, 0x00, 0x00,
                                                0x00, 0x08, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00};
  // Mode 7: video for every foreground, intensified from 8 on.
  const std::array<std::uint8_t, 16> mode_7 = {0x00, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08,
                                               0x10, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18};
  EgaFixture colour(VideoChip::kEga, Display::kColour, 0x10);
  EgaFixture mono(VideoChip::kEga, Display::kMonochrome, 0x0F);
  EgaFixture mono_text(VideoChip::kEga, Display::kMonochrome, 0x07);
  for (std::uint8_t n = 0; n < 16; ++n) {
    EXPECT_EQ(colour.ega_.attribute_controller().PaletteRegister(n), mode_10[n]) << int{n};
    EXPECT_EQ(mono.ega_.attribute_controller().PaletteRegister(n), mode_0f[n]) << int{n};
    EXPECT_EQ(mono_text.ega_.attribute_controller().PaletteRegister(n), mode_7[n]) << int{n};
  }
}

TEST(EgaModesTest, PowerOnIsTheDisplaysTextModeWithNoGraphicsWindow) {
  // Built without the fixture, which would set a mode: these are the registers that the
  // constructor alone leaves.
  EgaGraphics colour(VideoChip::kVga, Display::kColour);
  EXPECT_EQ(colour.graphics_controller().Register(6), 0x0E);
  EgaGraphics mono(VideoChip::kEga, Display::kMonochrome);
  EXPECT_EQ(mono.graphics_controller().Register(6), 0x0A);
  // The starts of the graphics, monochrome text and colour text windows. Even the text window that
  // register 6 selects is not decoded here, since text memory belongs to the adapter.
  for (std::uint32_t linear : {0xA0000u, 0xB0000u, 0xB8000u}) {
    EXPECT_FALSE(colour.Decodes(linear));
    EXPECT_FALSE(mono.Decodes(linear));
  }
}

TEST(EgaModesTest, ATextModeUndoesWhatAGraphicsProgramChanged) {
  EgaFixture fixture;
  // Mode 3 wants 0Bh in none of these nine registers, so one that the mode set forgot would differ
  // from the reference below.
  for (std::uint8_t index = 0; index < 9; ++index) fixture.Graphics(index, 0x0B);
  fixture.Sequencer(2, 0x01);
  fixture.ega_.SetPaletteRegister(0x00, 0x3F);
  fixture.ega_.SetPaletteRegister(0x12, 0x03);
  fixture.SetPlanes(0x40, {1, 2, 3, 4});

  // The second argument asks to keep the memory. It is false here, yet the planes must survive,
  // because only a graphics mode set clears them.
  ASSERT_TRUE(fixture.ega_.SetMode(0x03, false));
  // A fresh mode 3 serves as the expected state, which covers every register without listing its
  // value. The table above pins the main values themselves.
  EgaFixture reference(VideoChip::kVga, Display::kColour, 0x03);
  for (std::uint8_t index = 0; index < 9; ++index) {
    EXPECT_EQ(fixture.ega_.graphics_controller().Register(index),
              reference.ega_.graphics_controller().Register(index))
        << "graphics register " << int{index};
  }
  for (std::uint8_t index = 0; index < 0x15; ++index) {
    EXPECT_EQ(fixture.ega_.attribute_controller().Register(index),
              reference.ega_.attribute_controller().Register(index))
        << "attribute register " << int{index};
  }
  EXPECT_EQ(fixture.ega_.sequencer().MapMask(), 0x03);
  EXPECT_FALSE(fixture.ega_.Decodes(kWindow));
  EXPECT_EQ(fixture.Planes(0x40), (std::array<std::uint8_t, 4>{1, 2, 3, 4}))
      << "the text lives in the adapter's buffer; the planes are left";
}

TEST(EgaModesTest, AGraphicsModeSetClearsThePlanesUnlessAskedToKeepThem) {
  EgaFixture fixture;
  // Offset 7FFFh lies past the 80 * 350 = 28000 bytes on screen, so clearing just the visible part
  // would not pass.
  fixture.SetPlanes(0x7FFF, {1, 2, 3, 4});
  // The keeping call comes first, so that the same bytes are still there for the clearing call to
  // remove.
  ASSERT_TRUE(fixture.ega_.SetMode(0x10, true));
  EXPECT_EQ(fixture.Planes(0x7FFF), (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
  ASSERT_TRUE(fixture.ega_.SetMode(0x0F, false));
  EXPECT_EQ(fixture.Planes(0x7FFF), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

TEST(EgaModesTest, AModeWithoutRegistersHereChangesNothing) {
  EgaFixture fixture;
  // A mode set loads FFh into the bit mask, so 0Fh still there at the end shows that the refused
  // modes loaded nothing into it.
  fixture.Graphics(8, 0x0F);
  EXPECT_FALSE(fixture.ega_.SetMode(0x12, false));
  EXPECT_FALSE(fixture.ega_.SetMode(0x13, false));
  EXPECT_EQ(fixture.ega_.graphics_controller().Register(8), 0x0F);
}

TEST(EgaModesTest, TheVgaReadsItsRegistersBackThroughThePortsAndTheEgaDoesNot) {
  EgaFixture vga(VideoChip::kVga);
  vga.ega_.Out(pc::port::kGraphicsIndex, 0x06);
  EXPECT_EQ(vga.ega_.In(pc::port::kGraphicsIndex), 0x06);
  EXPECT_EQ(vga.ega_.In(pc::port::kGraphicsData), 0x05);
  // This also leaves the sequencer's index at 2, which the next reads rely on. Of F5h only the low
  // four bits are kept: 05h.
  vga.Sequencer(0x02, 0xF5);
  EXPECT_EQ(vga.ega_.In(pc::port::kSequencerIndex), 0x02);
  EXPECT_EQ(vga.ega_.In(pc::port::kSequencerData), 0x05) << "the map mask has four bits";
  EXPECT_EQ(vga.ega_.In(0x3C2), std::nullopt) << "the miscellaneous output is the adapter's";
  // An answer of false or no value means that the port is not handled here, as with the CRT
  // controller's index.
  EXPECT_FALSE(vga.ega_.Out(0x3D4, 0));

  EgaFixture ega(VideoChip::kEga);
  EXPECT_EQ(ega.ega_.In(pc::port::kGraphicsData), std::nullopt);
  EXPECT_EQ(ega.ega_.In(pc::port::kSequencerData), std::nullopt);
}

}  // namespace
}  // namespace pc::display
