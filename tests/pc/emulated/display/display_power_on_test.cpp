// Every adapter model as the programs find it after power-on: which memory answers their
// probes, what the BIOS wrote into the data area, and that an alternate adapter writes none of
// it.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "display_test_support.h"
#include "pc/bios_data_area.h"

namespace pc::display {
namespace {

using testing::Bench;

struct PowerOnCase {
  const char* name;
  std::uint8_t code;
  bool mono_probe, colour_probe, hercules_probe;  // B000:0FA0, B800:0FA0, B000:7FFE
  std::uint16_t equipment;                        // bits 4-5
  std::uint8_t mode;
  std::uint16_t crt_base, cursor_shape;
  std::optional<std::uint8_t> ega_info;  // nullopt: the BIOS keeps none
};

const PowerOnCase kPowerOn[] = {
    // The MDA's 4 KiB repeats up to B7FFFh, so B000:7FFE is B000:0FFE.
    {"cga", 0x02, false, true, false, 0x20, 3, 0x3D4, 0x0607, std::nullopt},
    {"mda", 0x01, true, false, true, 0x30, 7, 0x3B4, 0x0B0C, std::nullopt},
    {"hercules", 0x01, true, false, true, 0x30, 7, 0x3B4, 0x0B0C, std::nullopt},
    {"hercules-gated", 0x01, true, false, false, 0x30, 7, 0x3B4, 0x0B0C, std::nullopt},
    {"ega", 0x04, false, true, false, 0x20, 3, 0x3D4, 0x0607, 0x60},
    {"ega-mono", 0x05, true, false, true, 0x30, 7, 0x3B4, 0x0B0C, 0x62},
    {"vga", 0x08, false, true, false, 0x20, 3, 0x3D4, 0x0607, 0x60},
    {"vga-mono", 0x07, true, false, true, 0x30, 7, 0x3B4, 0x0B0C, 0x62},
};

TEST(DisplayPowerOnTest, MemoryProbesFindTheAdaptersMemory) {
  for (const PowerOnCase& c : kPowerOn) {
    SCOPED_TRACE(c.name);
    Bench bench(c.name);
    EXPECT_EQ(bench.adapter().DisplayCode(), c.code);
    EXPECT_EQ(bench.Answers(FarPtr{0xB000, 0x0FA0}), c.mono_probe);
    EXPECT_EQ(bench.Answers(FarPtr{0xB800, 0x0FA0}), c.colour_probe);
    EXPECT_EQ(bench.Answers(FarPtr{0xB000, 0x7FFE}), c.hercules_probe);
    EXPECT_FALSE(bench.Answers(FarPtr{0xA000, 0x0000})) << "no graphics window in text";
  }
}

TEST(DisplayPowerOnTest, PrimaryBiosFillsTheVideoFieldsOfTheDataArea) {
  for (const PowerOnCase& c : kPowerOn) {
    SCOPED_TRACE(c.name);
    AddressSpace memory;
    memory.SetWord(bda::At(bda::kEquipment), 0x4431);  // floppy drives, a mouse... and 30h
    memory.SetByte(bda::At(bda::kRows), 0x5A);
    memory.SetByte(bda::At(bda::kEgaInfo), 0x5A);
    for (std::uint16_t page = 0; page < 8; ++page) {
      memory.SetWord(bda::At(static_cast<std::uint16_t>(bda::kCursorPositions + page * 2)), 0x1111);
    }
    std::unique_ptr<Adapter> adapter = MakeAdapter(c.name);
    adapter->PowerOn(memory, true);

    EXPECT_EQ(memory.Word(bda::At(bda::kEquipment)), 0x4401 | c.equipment);
    EXPECT_EQ(memory.Byte(bda::At(bda::kVideoMode)), c.mode);
    EXPECT_EQ(memory.Word(bda::At(bda::kColumns)), 80);
    EXPECT_EQ(memory.Word(bda::At(bda::kPageSize)), 0x1000);
    EXPECT_EQ(memory.Word(bda::At(bda::kCrtBasePort)), c.crt_base);
    EXPECT_EQ(memory.Word(bda::At(bda::kCursorShape)), c.cursor_shape);
    EXPECT_EQ(memory.Byte(bda::At(bda::kActivePage)), 0);
    for (std::uint16_t page = 0; page < 8; ++page) {
      EXPECT_EQ(memory.Word(bda::At(static_cast<std::uint16_t>(bda::kCursorPositions + page * 2))),
                0)
          << "page " << page;
    }
    // Only an EGA or VGA BIOS keeps the rows and the information byte; the motherboard's
    // leaves them.
    EXPECT_EQ(memory.Byte(bda::At(bda::kRows)), c.ega_info ? 24 : 0x5A);
    EXPECT_EQ(memory.Byte(bda::At(bda::kEgaInfo)), c.ega_info.value_or(0x5A));

    // The screen of the initial mode is blank, in light grey on black.
    Picture shown = adapter->Shown();
    EXPECT_FALSE(shown.graphics);
    EXPECT_EQ(shown.mode, c.mode);
    EXPECT_EQ(shown.monochrome, c.mode == 7);
    EXPECT_EQ(shown.cells.front(), 0x0720);
    EXPECT_EQ(shown.cells.back(), 0x0720);
  }
}

TEST(DisplayPowerOnTest, AlternateAdapterWritesNoDataAreaField) {
  for (const PowerOnCase& c : kPowerOn) {
    SCOPED_TRACE(c.name);
    Bench bench(c.name, false);
    for (std::uint16_t offset = 0; offset < 0x100; ++offset) {
      ASSERT_EQ(bench.memory().Byte(bda::At(offset)), 0) << "0040:" << std::hex << offset;
    }
    // Its own screen is set up all the same.
    EXPECT_EQ(bench.adapter().Shown().cells[0], 0x0720);
    EXPECT_EQ(bench.adapter().Shown().mode, c.mode);
  }
}

TEST(DisplayPowerOnTest, MemoryRepeatsWhereTheCardsDecodeMoreThanTheyHave) {
  struct Alias {
    const char* name;
    FarPtr at, alias;
  };
  const Alias kAliases[] = {
      {"cga", {0xB800, 0x0010}, {0xBC00, 0x0010}},
      {"mda", {0xB000, 0x0010}, {0xB100, 0x0010}},
      {"mda", {0xB000, 0x0010}, {0xB700, 0x0010}},
  };
  for (const Alias& a : kAliases) {
    SCOPED_TRACE(a.name);
    Bench bench(a.name);
    bench.WriteWord(a.alias.Linear(), 0x1234);
    EXPECT_EQ(bench.ReadWord(a.at.Linear()), 0x1234);
  }
  EXPECT_FALSE(Bench("mda").Answers(FarPtr{0xB800, 0x0000})) << "the MDA stops at B7FFFh";
}

}  // namespace
}  // namespace pc::display
