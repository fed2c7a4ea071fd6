// The colour VGA as programs probe it: BIOS video answers, the equipment word and CRT base in
// the data area, which video memory answers, and the input status port.
#include <gtest/gtest.h>

#include "pc/sim/sim_pc.h"

namespace pc {
namespace {

// Asks a simulated PC the questions a program uses to find out which display it has, and checks
// that the answers agree on a colour VGA in mode 3. BIOS calls go through a register block that
// the service changes in place; memory and ports are read directly. Each test builds its own
// machine, so what one pokes or sets does not reach another.
TEST(VgaTest, BiosDataAreaDescribesAColour80By25Display) {
  SimPc sim;
  // Bits 4 and 5 give the initial video mode: 20h is 80 by 25 colour, 30h would be monochrome.
  EXPECT_EQ(sim.PeekWord(FarPtr{0x40, 0x10}) & 0x30, 0x20);
  EXPECT_EQ(sim.PeekByte(FarPtr{0x40, 0x49}), 3);
  EXPECT_EQ(sim.PeekWord(FarPtr{0x40, 0x4A}), 80);
  EXPECT_EQ(sim.PeekWord(FarPtr{0x40, 0x63}), 0x3D4);
}

TEST(VgaTest, VideoServicesAnswerAsAVgaWithAColourDisplay) {
  SimPc sim;
  Registers mode;
  mode.ax = 0x0F00;
  sim.VideoService(mode);
  EXPECT_EQ(mode.al(), 3);
  EXPECT_EQ(mode.ah(), 80);
  EXPECT_EQ(mode.bh(), 0);

  Registers ega;
  ega.ax = 0x1200;
  ega.bx = 0x0010;
  sim.VideoService(ega);
  EXPECT_EQ(ega.bh(), 0) << "colour";
  EXPECT_EQ(ega.bl(), 3);

  Registers combination;
  combination.ax = 0x1A00;
  sim.VideoService(combination);
  EXPECT_EQ(combination.al(), 0x1A);
  // Display combination code 8 is a VGA with a colour display.
  EXPECT_EQ(combination.bl(), 8);

  Registers unknown;
  unknown.ax = 0x1200;
  unknown.bx = 0x0032;
  sim.VideoService(unknown);
  EXPECT_EQ(unknown.bx, 0x0032) << "an unknown subfunction leaves the registers";
}

TEST(VgaTest, SettingMode3ClearsTheScreenAndHomesTheCursor) {
  SimPc sim;
  // The high byte 07h is the attribute, the low byte 6Ah the character.
  sim.PokeWord(FarPtr{0xB800, (4 * 80 + 4) * 2}, 0x076A);  // "j" at row 5, column 5
  Registers away;
  away.ax = 0x0200;
  away.dx = 0x0404;
  sim.VideoService(away);
  Registers set;
  set.ax = 0x0003;
  sim.VideoService(set);
  EXPECT_EQ(sim.Screen().Text(5, 5, 1), " ");
  // The cursor of page 0, which the call above had moved to 0404h.
  EXPECT_EQ(sim.PeekWord(FarPtr{0x40, 0x50}), 0);
  Registers cursor;
  cursor.ax = 0x0200;
  cursor.dx = 0x0A14;  // row 10, column 20 from 0
  sim.VideoService(cursor);
  EXPECT_EQ(sim.Screen().cursor_row, 11);
  EXPECT_EQ(sim.Screen().cursor_column, 21);
}

TEST(VgaTest, OnlyColourTextMemoryAnswersAProbe) {
  SimPc sim;
  auto answers = [&](FarPtr at) {
    sim.PokeWord(at, 0x5AA5);
    return sim.PeekWord(at) == 0x5AA5;
  };
  EXPECT_TRUE(answers(FarPtr{0xB800, 0x0FA0}));
  EXPECT_FALSE(answers(FarPtr{0xB000, 0x0FA0}));
  EXPECT_FALSE(answers(FarPtr{0xB000, 0x7FFE}));
}

TEST(VgaTest, StatusPortShowsRetracesAndMonochromePortsDoNotAnswer) {
  SimPc sim;
  bool low = false, high = false;
  for (int i = 0; i < 8; ++i) {
    ((sim.InPort(0x3DA) & 1) ? high : low) = true;
  }
  EXPECT_TRUE(low && high) << "bit 0 changes between reads";
  std::uint8_t first = sim.InPort(0x3BA);
  bool changed = false;
  // A Hercules card toggles bit 7 with its vertical retrace, so any change from the first read
  // would betray one.
  for (int i = 0; i < 64 * 4; ++i) changed = changed || ((sim.InPort(0x3BA) ^ first) & 0x80);
  EXPECT_FALSE(changed) << "no Hercules status port";
}

}  // namespace
}  // namespace pc
