// The attribute controller: the index/data flip-flop on port 3C0h and its reset by the input
// status port, the palette address source, the VGA's reads, the palette that a pixel's plane
// bits select, and the BIOS palette services.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "ega_test_support.h"

namespace pc::display {
namespace {

using testing::EgaFixture;

constexpr std::uint16_t kPort = pc::port::kAttributeController;

class AttributeControllerTest : public ::testing::Test {
 protected:
  void Out(std::uint8_t value) { fixture_.ega_.Out(kPort, value); }
  std::uint8_t Register(std::uint8_t index) const {
    return fixture_.ega_.attribute_controller().Register(index);
  }
  EgaFixture fixture_;
};

TEST_F(AttributeControllerTest, WritesAlternateBetweenIndexAndData) {
  fixture_.ega_.InputStatusRead();
  Out(0x01);
  Out(0x2A);
  Out(0x02);
  Out(0x15);
  Out(0x20);
  EXPECT_EQ(Register(1), 0x2A);
  EXPECT_EQ(Register(2), 0x15);
  EXPECT_FALSE(fixture_.ega_.attribute_controller().ExpectsIndex()) << "20h went in as an index";
}

TEST_F(AttributeControllerTest, AnInputStatusReadPutsTheFlipFlopBackToIndex) {
  fixture_.ega_.InputStatusRead();
  Out(0x02);  // index; the data never comes
  fixture_.ega_.InputStatusRead();
  Out(0x05);  // an index again, not data for register 2
  Out(0x2A);
  EXPECT_EQ(Register(2), 0x02) << "mode 10h's palette register 2";
  EXPECT_EQ(Register(5), 0x2A);
  fixture_.ega_.InputStatusRead();
  fixture_.ega_.InputStatusRead();
  EXPECT_TRUE(fixture_.ega_.attribute_controller().ExpectsIndex()) << "a reset does not toggle";
}

TEST_F(AttributeControllerTest, ThePaletteAddressSourceHandsThePaletteToDisplayOrCpu) {
  fixture_.ega_.InputStatusRead();
  Out(0x21);  // palette register 1 with the display owning the palette
  Out(0x3F);
  EXPECT_EQ(Register(1), 0x01) << "a palette write while the display has it is ignored";
  Out(0x31);  // overscan (11h) is not the palette: written either way
  Out(0x07);
  EXPECT_EQ(Register(0x11), 0x07);
  EXPECT_TRUE(fixture_.ega_.attribute_controller().DisplayEnabled());

  Out(0x01);
  EXPECT_FALSE(fixture_.ega_.attribute_controller().DisplayEnabled());
  EXPECT_EQ(fixture_.ega_.PixelRgb(0, 0), Rgb{}) << "blank while the CPU has the palette";
  Out(0x3F);
  fixture_.SetPlanes(0, {0x80, 0, 0, 0});
  EXPECT_EQ(fixture_.ega_.PixelRgb(0, 0), Rgb{}) << "still blank";
  Out(0x20);
  EXPECT_EQ(Register(1), 0x3F);
  EXPECT_EQ(fixture_.ega_.PixelRgb(0, 0), (Rgb{0xFF, 0xFF, 0xFF}));
}

TEST_F(AttributeControllerTest, TheVgaReadsIndexAndDataWithoutMovingTheFlipFlop) {
  EgaGraphics& ega = fixture_.ega_;
  ega.InputStatusRead();
  Out(0x12);
  EXPECT_EQ(ega.In(kPort), 0x12);
  EXPECT_EQ(ega.In(pc::port::kAttributeControllerRead), 0x0F) << "mode 10h's colour plane enable";
  Out(0x03);
  EXPECT_EQ(ega.In(pc::port::kAttributeControllerRead), 0x03);
  EXPECT_TRUE(ega.attribute_controller().ExpectsIndex());

  EgaFixture ega_fixture(VideoChip::kEga);
  EXPECT_EQ(ega_fixture.ega_.In(kPort), std::nullopt) << "the EGA's registers are write-only";
  EXPECT_EQ(ega_fixture.ega_.In(pc::port::kAttributeControllerRead), std::nullopt);
}

TEST_F(AttributeControllerTest, PlaneBitsSelectAPaletteRegisterThroughTheColourPlaneEnable) {
  const EgaAttributeController& attribute = fixture_.ega_.attribute_controller();
  EXPECT_EQ(attribute.PaletteIndex(0x06), 0x06);
  EXPECT_EQ(attribute.Colour(0x06), 0x14) << "brown";
  EXPECT_EQ(attribute.Colour(0x0C), 0x3C);
  fixture_.ega_.SetPaletteRegister(0x12, 0x05);
  EXPECT_EQ(attribute.PaletteIndex(0x0F), 0x05);
  EXPECT_EQ(attribute.PaletteIndex(0x0A), 0x00);
  EXPECT_EQ(attribute.Colour(0x0E), 0x04) << "register 4 (red) for planes 2 and 3 under 05h";
}

TEST_F(AttributeControllerTest, BiosServicesSetRegistersWhateverTheFlipFlopAndShowTheScreen) {
  EgaGraphics& ega = fixture_.ega_;
  ega.InputStatusRead();
  Out(0x03);  // a program left the flip-flop at data and the palette with the CPU
  ega.SetPaletteRegister(0x03, 0x24);
  EXPECT_EQ(Register(3), 0x24);
  EXPECT_TRUE(ega.attribute_controller().DisplayEnabled());

  ega.SetPaletteRegister(0x11, 0x09);  // the BIOS takes any register number
  EXPECT_EQ(Register(0x11), 0x09);
  ega.SetBorder(0x01);
  EXPECT_EQ(Register(0x11), 0x01);

  std::array<std::uint8_t, 17> table{};
  for (std::uint8_t n = 0; n < 16; ++n) table[n] = static_cast<std::uint8_t>(0x3F - n);
  table[16] = 0x2D;
  ega.InputStatusRead();
  Out(0x05);  // the flip-flop at data again
  ega.SetAllPaletteRegisters(table);
  for (std::uint8_t n = 0; n < 16; ++n) EXPECT_EQ(Register(n), 0x3F - n) << "register " << int{n};
  EXPECT_EQ(Register(0x11), 0x2D);
  EXPECT_EQ(Register(0x12), 0x0F) << "the colour plane enable is not in the table";
  EXPECT_TRUE(ega.attribute_controller().DisplayEnabled());
}

TEST_F(AttributeControllerTest, PaletteRegistersHoldSixBitsAndOnlyTheVgaHasColourSelect) {
  fixture_.ega_.SetPaletteRegister(0x04, 0xFF);
  EXPECT_EQ(Register(4), 0x3F);
  fixture_.ega_.SetPaletteRegister(0x14, 0x0C);
  EXPECT_EQ(Register(0x14), 0x0C);

  EgaFixture ega_fixture(VideoChip::kEga);
  ega_fixture.ega_.SetPaletteRegister(0x14, 0x0C);
  EXPECT_EQ(ega_fixture.ega_.attribute_controller().Register(0x14), 0);
}

// Every bit written is kept where the chip has it: the VGA's mode control has bits 5-7 (not 4)
// and its overscan eight bits, the EGA's four and six.
TEST_F(AttributeControllerTest, ModeControlAndOverscanKeepTheBitsThatEachChipHas) {
  struct Case {
    VideoChip chip;
    std::uint8_t mode_control, overscan;
  };
  for (const Case& c : {Case{VideoChip::kVga, 0xEF, 0xFF}, Case{VideoChip::kEga, 0x0F, 0x3F}}) {
    EgaFixture fixture(c.chip);
    fixture.ega_.InputStatusRead();
    for (const std::uint8_t index : {std::uint8_t{0x30}, std::uint8_t{0x31}}) {  // 20h: display on
      fixture.ega_.Out(kPort, index);
      fixture.ega_.Out(kPort, 0xFF);
    }
    EXPECT_EQ(fixture.ega_.attribute_controller().Register(0x10), c.mode_control);
    EXPECT_EQ(fixture.ega_.attribute_controller().Register(0x11), c.overscan);
  }
}

}  // namespace
}  // namespace pc::display
