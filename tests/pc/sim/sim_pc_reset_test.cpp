// A simulated PC reset after a run is the machine that building a new one gives: the fuzz
// targets keep one machine for all their inputs, and an input must not see what the one before
// it left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "pc/emulated/address_space.h"
#include "pc/sim/sim_pc.h"
#include "tests/support/bios_keys.h"

namespace pc {
namespace {

void DoNothing(Pc&, Registers&, void*) {}

// Leaves behind whatever a program can: memory and video memory written, a vector taken, a
// graphics mode, a file open and another written, input read and output written, a key unread,
// time passed.
void LeaveEverythingChanged(Pc& pc) {
  pc.PokeWord(FarPtr{0x1000, 0x0000}, 0xBEEF);
  pc.PokeWord(FarPtr{0xB800, 0x0000}, 0x4F41);
  pc.DosSetVector(0x1C, pc.HandlerAddress(DoNothing, nullptr));
  const DosResult created = pc.DosCreate("LEFT.TXT", 0);
  pc.DosWrite(created.ax, "left", 4);
  pc.DosOpen("OLD.TXT", 0);
  pc.DosWrite(1, "out", 3);
  std::uint8_t typed = 0;
  pc.DosRead(0, &typed, 1);
  Registers mode;
  mode.ax = 0x0010;
  pc.VideoService(mode);
  while (pc.DosGetTime().seconds < 3) {
  }
  pc.DosTerminate(7);
}

// Every byte of the address space as a program reads it, the two machines in step.
void ExpectSameMemory(SimPc& reset, SimPc& fresh) {
  std::uint32_t differing = 0;
  std::optional<std::uint32_t> first;
  for (std::uint32_t linear = 0; linear < AddressSpace::kSize; ++linear) {
    const auto segment = static_cast<std::uint16_t>(std::min<std::uint32_t>(linear >> 4, 0xFFFF));
    const FarPtr at{segment, static_cast<std::uint16_t>(linear - segment * 16u)};
    if (reset.PeekByte(at) == fresh.PeekByte(at)) continue;
    ++differing;
    if (!first) first = linear;
  }
  EXPECT_EQ(differing, 0u) << "the first at linear " << std::hex << first.value_or(0);
}

void ExpectSameMachine(SimPc& reset, SimPc& fresh) {
  EXPECT_EQ(reset.Seconds(), fresh.Seconds());
  ExpectSameMemory(reset, fresh);
  const display::Picture shown = reset.Picture(), expected = fresh.Picture();
  EXPECT_EQ(shown.graphics, expected.graphics);
  EXPECT_EQ(shown.mode, expected.mode);
  EXPECT_EQ(shown.cells, expected.cells);
  EXPECT_EQ(reset.PendingKeys(), 0);
  EXPECT_EQ(reset.OpenFiles(), 0);
  EXPECT_FALSE(reset.drive().Exists("LEFT.TXT"));
  EXPECT_FALSE(reset.drive().Exists("OLD.TXT"));
  EXPECT_TRUE(reset.drive().Calls().empty());
  EXPECT_TRUE(reset.StandardOutputText().empty());
  EXPECT_EQ(reset.StandardInputBytesRead(), 0u);
}

TEST(SimPcResetTest, AfterARunThatChangedEverythingTheMachineIsAsNew) {
  for (const char* adapter : {"vga", "cga", "mda"}) {
    SCOPED_TRACE(adapter);
    SimPc sim(SimOptions::WithAdapters({"vga"}));
    sim.drive().AddFile("OLD.TXT", "old");
    sim.SetStandardInput("typed");
    sim.PressKey(1, keys::kEnter);
    ASSERT_EQ(sim.Run(LeaveEverythingChanged).exit_code, 7);
    ASSERT_TRUE(sim.drive().Exists("LEFT.TXT"));
    ASSERT_EQ(sim.StandardInputBytesRead(), 1u);

    sim.Reset(SimOptions::WithAdapters({adapter}));
    SimPc fresh(SimOptions::WithAdapters({adapter}));
    ExpectSameMachine(sim, fresh);
  }
}

TEST(SimPcResetTest, AResetMachineRunsTheNextProgramAsANewOneWould) {
  SimPc sim;
  sim.PressKey(0.5, keys::kEscape);
  sim.Run(LeaveEverythingChanged);
  sim.Reset(SimOptions::StartingAt(23, 59, 59));
  SimPc fresh(SimOptions::StartingAt(23, 59, 59));
  for (SimPc* machine : {&sim, &fresh}) {
    machine->drive().AddFile("OLD.TXT", "old");
    machine->SetStandardInput("x");
    machine->PressKey(2, Key{0x1E, 'a'});
  }
  const auto program = [](Pc& pc) {
    std::uint8_t byte = 0;
    const std::uint16_t read = pc.DosRead(0, &byte, 1).ax;
    std::optional<std::uint16_t> key;
    while (!(key = testing::TakeKey(pc))) {
    }
    // Past midnight by now: the date and the time of day both moved on.
    const DosTime time = pc.DosGetTime();
    pc.DosTerminate(static_cast<std::uint8_t>(byte + read + (*key & 0xFF) + time.seconds));
  };
  const RunResult again = sim.Run(program);
  const RunResult first = fresh.Run(program);
  EXPECT_EQ(again.kind, RunResult::Kind::kExited);
  EXPECT_EQ(again.exit_code, first.exit_code);
  EXPECT_EQ(again.seconds, first.seconds);
  EXPECT_EQ(sim.StandardInputBytesRead(), 1u);
  EXPECT_EQ(sim.drive().Calls().size(), fresh.drive().Calls().size());
}

}  // namespace
}  // namespace pc
