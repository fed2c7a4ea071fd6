// The simulated PC as a test bench: how runs end, virtual time, keys and At().
#include "pc/sim/sim_pc.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>

#include "tests/support/bios_keys.h"

namespace pc {
namespace {

void WaitForKeyThenExit(Pc& pc) {
  // "Press a key" straight into video memory.
  const std::string_view text = "Press a key";
  for (std::size_t i = 0; i < text.size(); ++i) {
    pc.PokeWord(FarPtr{0xB800, static_cast<std::uint16_t>(2 * i)},
                static_cast<std::uint16_t>(0x0700 | static_cast<std::uint8_t>(text[i])));
  }
  std::optional<std::uint16_t> key;
  while (!(key = testing::TakeKey(pc))) {
  }
  pc.DosTerminate(static_cast<std::uint8_t>(*key));
}

TEST(SimPcTest, ProgramEndsWithItsExitCodeWhenTheKeyComes) {
  SimPc sim;
  sim.PressKey(2.5, Key{0x1E, 'a'});
  RunResult result = sim.Run(WaitForKeyThenExit);
  EXPECT_EQ(result.kind, RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 'a');
  EXPECT_GE(result.seconds, 2.5);
  EXPECT_LT(result.seconds, 2.5 + 0.06);
  EXPECT_EQ(sim.Screen().Text(1, 1, 11), "Press a key");
}

TEST(SimPcTest, ProgramStillWaitingAtTheLimitIsStalled) {
  SimPc sim;
  RunResult result = sim.Run(WaitForKeyThenExit, 10);
  EXPECT_EQ(result.kind, RunResult::Kind::kStalled);
  EXPECT_DOUBLE_EQ(result.seconds, 10);
}

TEST(SimPcTest, AnHourOfWaitingForAKeyCostsAboutTwoPollsATick) {
  SimPc sim;
  sim.PressKey(3600, keys::kEnter);
  RunResult result = sim.Run(WaitForKeyThenExit, 4000);
  ASSERT_EQ(result.kind, RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 0x0D);
  // 65543 ticks in an hour; each lets the waiting loop go round once more.
  EXPECT_GE(sim.Waits(), 65000u);
  EXPECT_LE(sim.Waits(), 66000u);
}

TEST(SimPcTest, AtSeesTheScreenWhileTheProgramWaits) {
  SimPc sim;
  std::string seen;
  double when = 0;
  sim.At(1.0, [&](SimPc& s) {
    seen = s.Screen().Text(1, 1, 11);
    when = s.Seconds();
  });
  sim.PressKey(2, keys::kEscape);
  sim.Run(WaitForKeyThenExit);
  EXPECT_EQ(seen, "Press a key");
  EXPECT_NEAR(when, 1.0, 1e-3);
}

void Halt(Pc& pc) {
  pc.DisableInterrupts();
  pc.HaltForever();
}

TEST(SimPcTest, EndsOfARunAreToldApart) {
  {
    SimPc sim;
    EXPECT_EQ(sim.Run(Halt).kind, RunResult::Kind::kHalted);
  }
  {
    SimPc sim;
    RunResult result = sim.Run([](Pc& pc) { pc.DosTerminate(53); });
    EXPECT_EQ(result.kind, RunResult::Kind::kExited);
    EXPECT_EQ(result.exit_code, 53);
  }
}

// Beside an MDA, the colour window B800h is decoded by no adapter: RAM there keeps what is
// written, as upper memory mapped into it would, and without it the bus floats (FFh).
TEST(SimPcTest, RamInTheVideoWindowKeepsWhatNoAdapterTakes) {
  for (const bool ram : {false, true}) {
    SimOptions options = SimOptions::WithAdapters({"mda"});
    options.machine.ram_in_video_window = ram;
    SimPc sim(options);
    sim.PokeByte(FarPtr{0xB800, 0x10}, 0x5A);
    EXPECT_EQ(sim.PeekByte(FarPtr{0xB800, 0x10}), ram ? 0x5A : 0xFF) << ram;
    sim.PokeByte(FarPtr{0xB000, 0x10}, 0x41);
    EXPECT_EQ(sim.PeekByte(FarPtr{0xB000, 0x10}), 0x41) << "the MDA's own memory";
  }
}

// A block is written as rep movsb with a 16-bit index writes it: into the adapter's memory as
// every byte would go, and past the segment's end on at its start.
TEST(SimPcTest, ABlockOfBytesGoesWhereItsBytesWouldGoOneByOne) {
  SimPc sim;
  const std::uint8_t cells[] = {'O', 0x1E, 'K', 0x1E};
  sim.PokeBytes(FarPtr{0xB800, 0}, cells, sizeof cells);
  EXPECT_EQ(sim.Screen().Text(1, 1, 2), "OK");
  EXPECT_EQ(sim.Screen().Attribute(1, 2), 0x1E);

  const std::uint8_t bytes[] = {1, 2, 3, 4};
  sim.PokeBytes(FarPtr{0x2000, 0xFFFE}, bytes, sizeof bytes);
  for (const auto& [offset, value] :
       {std::pair<std::uint16_t, int>{0xFFFE, 1}, {0xFFFF, 2}, {0x0000, 3}, {0x0001, 4}}) {
    EXPECT_EQ(sim.PeekByte(FarPtr{0x2000, offset}), value) << offset;
  }
  EXPECT_EQ(sim.PeekByte(FarPtr{0x3000, 0}), 0) << "past the segment's end";
}

}  // namespace
}  // namespace pc
