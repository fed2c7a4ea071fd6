// CPU writes of the window in write modes 0 to 3, plane byte by plane byte. Every case first
// reads the latches from a source offset, then writes at a target offset whose planes hold
// other bytes, so that a write taking the bit mask's kept bits from memory instead of the
// latches, or touching a plane that the map mask leaves out, shows.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "ega_test_support.h"

namespace pc::display {
namespace {

using testing::EgaFixture;
using testing::kWindow;
using Planes = std::array<std::uint8_t, 4>;

// Runs tables of CPU writes through the emulated card and compares the four plane bytes that
// result. One helper carries out each case: it fills a source and a target offset, latches the
// source with a read, programs the registers, writes at the target and returns the target's
// planes. Each case starts on a new card, so registers it does not name keep what the mode set
// gave them. Modes 0 to 2 run on both chips; mode 3 runs on the VGA, with one row tried on the
// EGA.
constexpr std::uint16_t kSource = 0x0100;
constexpr std::uint16_t kTarget = 0x0200;
constexpr Planes kLatches = {0x0F, 0x33, 0x55, 0xF0};
// C3h in an expected value mostly means that the map mask left the plane alone. The XOR row is the
// exception: there plane 2 is written, and 96h XOR 55h happens to give C3h.
constexpr Planes kBefore = {0xC3, 0xC3, 0xC3, 0xC3};

// Graphics controller registers: 0 set/reset, 1 enable set/reset, 3 rotate and function
// (08h AND, 10h OR, 18h XOR), 5 mode, 8 bit mask.
struct WriteCase {
  const char* what;
  // Index and value pairs, written in this order. An initializer_list only points to its elements,
  // which live as long as the tables below; a copy of a case does not keep them alive.
  std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> graphics;
  // Bit n lets plane n be written: 05h reaches planes 0 and 2.
  std::uint8_t map_mask;
  std::uint8_t cpu;
  Planes expected;
};

// The bit mask works last, after rotation, set/reset and function: with mask F0h, plane 0 becomes
// (96h AND F0h) OR (0Fh AND 0Fh) = 9Fh. Rotating 96h right by 3 brings its low bits 110 to the top
// and gives D2h.
const WriteCase kWriteModes012[] = {
    {"mode 0 writes the CPU byte to every plane", {}, 0x0F, 0x96, {0x96, 0x96, 0x96, 0x96}},
    {"mode 0 leaves the planes the map mask leaves out", {}, 0x05, 0x96, {0x96, 0xC3, 0x96, 0xC3}},
    {"mode 0 set/reset for every plane ignores the CPU byte",
     {{0, 0x05}, {1, 0x0F}},
     0x0F,
     0x96,
     {0xFF, 0x00, 0xFF, 0x00}},
    {"mode 0 set/reset only where enabled",
     {{0, 0x05}, {1, 0x03}},
     0x0F,
     0x96,
     {0xFF, 0x00, 0x96, 0x96}},
    {"mode 0 rotates the CPU byte right", {{3, 0x03}}, 0x0F, 0x96, {0xD2, 0xD2, 0xD2, 0xD2}},
    {"mode 0 rotation leaves set/reset planes",
     {{3, 0x04}, {0, 0x00}, {1, 0x01}},
     0x0F,
     0x96,
     {0x00, 0x69, 0x69, 0x69}},
    {"mode 0 AND with the latches", {{3, 0x08}}, 0x0F, 0x96, {0x06, 0x12, 0x14, 0x90}},
    {"mode 0 OR with the latches", {{3, 0x10}}, 0x0F, 0x96, {0x9F, 0xB7, 0xD7, 0xF6}},
    {"mode 0 XOR with the latches", {{3, 0x18}}, 0x0F, 0x96, {0x99, 0xA5, 0xC3, 0x66}},
    {"mode 0 XOR applies to set/reset too",
     {{0, 0x0F}, {1, 0x0F}, {3, 0x18}},
     0x0F,
     0x00,
     {0xF0, 0xCC, 0xAA, 0x0F}},
    {"mode 0 bit mask keeps the latches' bits", {{8, 0xF0}}, 0x0F, 0x96, {0x9F, 0x93, 0x95, 0x90}},
    {"mode 0 empty bit mask writes the latches back",
     {{8, 0x00}},
     0x0F,
     0x96,
     {0x0F, 0x33, 0x55, 0xF0}},
    {"mode 0 rotate, function and bit mask together",
     {{3, 0x11}, {8, 0x0F}},
     0x0F,
     0x96,  // rotated 4Bh, ORed: 4F 7B 5F FB; the high nibble from the latches
     {0x0F, 0x3B, 0x5F, 0xFB}},
    {"mode 1 copies the latches", {{5, 0x01}}, 0x0F, 0x96, {0x0F, 0x33, 0x55, 0xF0}},
    {"mode 1 copies through the map mask", {{5, 0x01}}, 0x06, 0x96, {0xC3, 0x33, 0x55, 0xC3}},
    {"mode 1 ignores the bit mask, function and set/reset",
     {{5, 0x01}, {8, 0x0F}, {3, 0x18}, {0, 0x0F}, {1, 0x0F}},
     0x0F,
     0x96,
     {0x0F, 0x33, 0x55, 0xF0}},
    {"mode 2 spreads CPU bit n over plane n", {{5, 0x02}}, 0x0F, 0x05, {0xFF, 0x00, 0xFF, 0x00}},
    {"mode 2 ignores the rotation and set/reset",
     {{5, 0x02}, {3, 0x03}, {0, 0x0A}, {1, 0x0F}},
     0x0F,
     0x05,
     {0xFF, 0x00, 0xFF, 0x00}},
    {"mode 2 with a bit mask", {{5, 0x02}, {8, 0x3C}}, 0x0F, 0x05, {0x3F, 0x03, 0x7D, 0xC0}},
    {"mode 2 AND with the latches", {{5, 0x02}, {3, 0x08}}, 0x0F, 0x0C, {0x00, 0x00, 0x55, 0xF0}},
    {"mode 2 through the map mask", {{5, 0x02}}, 0x09, 0x0F, {0xFF, 0xC3, 0xC3, 0xFF}},
};

// The CPU byte acts as a mask here and set/reset supplies the data. In the first row set/reset 06h
// makes plane 1 all ones, so it gets F0h from the data and 33h AND 0Fh = 03h from its latch: F3h.
const WriteCase kWriteMode3[] = {
    {"mode 3 masks set/reset with the CPU byte",
     {{5, 0x03}, {0, 0x06}},
     0x0F,
     0xF0,
     {0x0F, 0xF3, 0xF5, 0x00}},
    {"mode 3 rotates the CPU byte before masking",
     {{5, 0x03}, {0, 0x06}, {3, 0x04}},
     0x0F,
     0x0F,
     {0x0F, 0xF3, 0xF5, 0x00}},
    {"mode 3 ANDs the CPU byte with the bit mask",
     {{5, 0x03}, {0, 0x06}, {8, 0x3C}},
     0x0F,
     0xF0,
     {0x0F, 0x33, 0x75, 0xC0}},
    {"mode 3 uses set/reset whatever its enable",
     {{5, 0x03}, {0, 0x09}, {1, 0x00}},
     0x0F,
     0xFF,
     {0xFF, 0x00, 0x00, 0xFF}},
};

Planes WriteAfterLatching(EgaFixture& fixture, const WriteCase& c) {
  fixture.SetPlanes(kSource, kLatches);
  fixture.SetPlanes(kTarget, kBefore);
  // Only the latches matter, so the value is dropped. The read has to follow the filling of the
  // source, or older bytes would be latched.
  fixture.ega_.Read(kWindow + kSource);
  for (auto [index, value] : c.graphics) fixture.Graphics(index, value);
  fixture.Sequencer(2, c.map_mask);
  fixture.ega_.Write(kWindow + kTarget, c.cpu);
  return fixture.Planes(kTarget);
}

class WriteModesTest : public ::testing::TestWithParam<VideoChip> {};

TEST_P(WriteModesTest, WriteModes0To2GiveThePlaneBytes) {
  for (const WriteCase& c : kWriteModes012) {
    EgaFixture fixture(GetParam());
    EXPECT_EQ(WriteAfterLatching(fixture, c), c.expected) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Chips, WriteModesTest, ::testing::Values(VideoChip::kEga, VideoChip::kVga),
                         [](const ::testing::TestParamInfo<VideoChip>& chip) {
                           return chip.param == VideoChip::kEga ? "Ega" : "Vga";
                         });

TEST(WriteMode3Test, VgaWriteMode3GivesThePlaneBytes) {
  for (const WriteCase& c : kWriteMode3) {
    EgaFixture fixture(VideoChip::kVga);
    EXPECT_EQ(WriteAfterLatching(fixture, c), c.expected) << c.what;
  }
}

TEST(WriteMode3Test, TheEgaHasNoWriteMode3) {
  EgaFixture fixture(VideoChip::kEga);
  // No plane of this row's VGA result equals C3h, nor does any latch, so both a mode 3 write and a
  // copy of the latches would show.
  EXPECT_EQ(WriteAfterLatching(fixture, kWriteMode3[0]), kBefore);
}

TEST(WindowWriteTest, TheWindowReachesEveryOffsetOfThePlanesAndNothingElse) {
  EgaFixture fixture;
  fixture.ega_.Write(kWindow + 0xFFFF, 0x81);
  EXPECT_EQ(fixture.Planes(0xFFFF), (Planes{0x81, 0x81, 0x81, 0x81}));
  EXPECT_TRUE(fixture.ega_.Decodes(0xA0000));
  EXPECT_TRUE(fixture.ega_.Decodes(0xAFFFF));
  EXPECT_FALSE(fixture.ega_.Decodes(0xB0000));
  EXPECT_FALSE(fixture.ega_.Decodes(0x9FFFF));
  // B0000h lies 10000h past the start of the window; an offset cut to 16 bits would wrap to 0,
  // which is why offset 0 is checked.
  fixture.ega_.Write(0xB0000, 0x42);
  EXPECT_EQ(fixture.Planes(0), (Planes{0, 0, 0, 0}));
}

}  // namespace
}  // namespace pc::display
