// A program that waits for the beam before each of many writes, as the title's twinkle does on a
// CGA: with a lead, the ports' time runs ahead of the clock instead of the machine sleeping for
// each wait, and the program sees the same beam.
#include <gtest/gtest.h>

#include <cstdint>

#include "pc/sim/sim_pc.h"

namespace pc {
namespace {

constexpr std::uint16_t kCgaStatus = 0x3DA;
constexpr int kCells = 400;

struct Outcome {
  std::uint64_t waits = 0;
  double seconds = 0;  // the clock when the last cell was written
};

// Each cell waits for the end of a displayed line (bit 0 low, then high), as snow-free writes
// to a CGA do.
Outcome WriteCellsBetweenLines(std::uint32_t lead_micros) {
  SimOptions options = SimOptions::WithAdapters({"cga"});
  options.machine.beam_lead_micros = lead_micros;
  SimPc sim(options);
  Outcome outcome;
  sim.Run([&](Pc& pc) {
    for (int cell = 0; cell < kCells; ++cell) {
      while ((pc.InPort(kCgaStatus) & 1) != 0) {
      }
      while ((pc.InPort(kCgaStatus) & 1) == 0) {
      }
      pc.PokeByte(FarPtr{0xB800, static_cast<std::uint16_t>(cell * 2)}, '*');
    }
    outcome.seconds = sim.Seconds();
    pc.DosTerminate(0);
  });
  outcome.waits = sim.Waits();
  return outcome;
}

TEST(BeamLeadTest, WaitsForTheBeamPassInThePortsTimeWithinTheLead) {
  const Outcome slept = WriteCellsBetweenLines(0);
  const Outcome led = WriteCellsBetweenLines(4'000);
  // Every wait slept: at least one a cell. With the lead, the machine sleeps only once the lead
  // is spent: a line is 64 us, so about once every 60 cells.
  EXPECT_GE(slept.waits, static_cast<std::uint64_t>(kCells));
  EXPECT_LE(led.waits, static_cast<std::uint64_t>(kCells / 30));
  // The beam is the same: the cells took as long either way, but for the clock trailing the
  // ports' time by no more than the lead.
  const double line = 1.0 / 15'700;
  EXPECT_GT(slept.seconds, kCells * line);
  EXPECT_NEAR(led.seconds, slept.seconds, 0.004 + line);
}

}  // namespace
}  // namespace pc
