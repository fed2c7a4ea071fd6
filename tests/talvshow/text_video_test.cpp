// Where the effects write and when: the screen probe, and the wait for a horizontal retrace
// that a CGA needs. The machine has no CGA or MDA model yet: a recording PC answers the status
// port and the BIOS as they would.
#include "talvshow/text_video.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "talvshow/big_text.h"
#include "talvshow/twinkle_effect.h"
#include "title_bench.h"

namespace talv {
namespace {

using testing::RecordingPc;

constexpr std::uint16_t kColourStatus = pc::port::kColourStatus;

TEST(WriteTextCell, LetsARetraceEndThenWritesAtTheStartOfTheNextWithInterruptsOff) {
  RecordingPc sim;
  sim.status_script = {1, 1, 0, 0, 1};
  bool interrupts_after = false;
  sim.Run([&](pc::Pc& pc) {
    sim.writes.clear();
    WriteTextCell(pc, kColourStatus, pc::FarPtr{0xB800, 2}, 0x1E41);
    interrupts_after = sim.InterruptsEnabled();
  });
  ASSERT_EQ(sim.writes.size(), 1u);
  EXPECT_EQ(sim.writes[0].status_reads, 5u);
  EXPECT_FALSE(sim.writes[0].interrupts);
  std::vector<bool> enabled;
  for (const auto& read : sim.status_reads) enabled.push_back(read.interrupts);
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_TRUE(interrupts_after);
  EXPECT_EQ(sim.Screen().Character(1, 2), 'A');
  EXPECT_EQ(sim.Screen().Attribute(1, 2), 0x1E);
}

TEST(WriteTextCell, WithoutAStatusPortWritesAtOnce) {
  RecordingPc sim;
  sim.Run([&](pc::Pc& pc) {
    sim.writes.clear();
    WriteTextCell(pc, 0, pc::FarPtr{0xB800, 0}, 0x0741);
  });
  ASSERT_EQ(sim.writes.size(), 1u);
  EXPECT_TRUE(sim.writes[0].interrupts);
  EXPECT_TRUE(sim.status_reads.empty());
}

struct ProbeCase {
  const char* machine;
  bool ega_bios, monochrome;
  std::uint16_t segment, status_port;
};

class ProbeTextVideoOn : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeTextVideoOn, FindsTheSegmentAndWhetherToWait) {
  const ProbeCase& c = GetParam();
  RecordingPc sim;
  sim.ega_bios = c.ega_bios;
  TextVideo found;
  sim.Run([&](pc::Pc& pc) {
    if (c.monochrome) sim.SayMonochrome();
    found = ProbeTextVideo(pc);
  });
  EXPECT_EQ(found.segment, c.segment);
  EXPECT_EQ(found.status_port, c.status_port);
}

INSTANTIATE_TEST_SUITE_P(Machines, ProbeTextVideoOn,
                         ::testing::Values(ProbeCase{"vga", true, false, 0xB800, 0},
                                           ProbeCase{"cga", false, false, 0xB800, kColourStatus},
                                           ProbeCase{"mono", false, true, 0xB000, 0}),
                         [](const auto& test) { return std::string(test.param.machine); });

// Every write of the run came at the start of a horizontal retrace: after a read of 0, a read
// of 1 with interrupts disabled, and the write itself with interrupts disabled.
::testing::AssertionResult EveryWriteInARetrace(const RecordingPc& sim) {
  for (std::size_t i = 0; i < sim.writes.size(); ++i) {
    const RecordingPc::Write& w = sim.writes[i];
    if (w.status_reads < 2 || w.interrupts) {
      return ::testing::AssertionFailure() << "write " << i << " did not wait";
    }
    const RecordingPc::StatusRead& start = sim.status_reads[w.status_reads - 1];
    const RecordingPc::StatusRead& before = sim.status_reads[w.status_reads - 2];
    if (start.value != 1 || start.interrupts || before.value != 0) {
      return ::testing::AssertionFailure() << "write " << i << " outside a retrace's start";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(EffectsOnACga, WaitForAHorizontalRetraceBeforeEveryWrite) {
  RecordingPc sim;
  sim.ega_bios = false;
  TwinkleEffect effect;
  BigTextWriter writer;
  std::size_t twinkle_writes = 0;
  sim.Run([&](pc::Pc& pc) {
    sim.writes.clear();
    TwinkleStart(pc, effect, 1, 1, 23, 80, 0, 89, 1);
    TwinkleStop(pc, effect);
    twinkle_writes = sim.writes.size();
    std::uint16_t column = 1;
    DrawBigText(pc, writer, 0, 8, column, 0x0F, "TALV");
  });
  EXPECT_EQ(effect.video.status_port, kColourStatus);
  EXPECT_EQ(writer.video.status_port, kColourStatus);
  EXPECT_EQ(twinkle_writes, 744u + 23 * 80);
  EXPECT_EQ(sim.writes.size() - twinkle_writes, 5u * (4 + 4 + 4 + 5));
  EXPECT_TRUE(EveryWriteInARetrace(sim));
  EXPECT_TRUE(sim.InterruptsEnabled());
}

TEST(EffectsOnAMonochromeAdapter, WriteToB000WithoutWaiting) {
  RecordingPc sim;
  TwinkleEffect effect;
  BigTextWriter writer;
  sim.Run([&](pc::Pc& pc) {
    sim.SayMonochrome();
    sim.writes.clear();
    TwinkleStart(pc, effect, 1, 1, 23, 80, 0, 89, 1);
    TwinkleStop(pc, effect);
    std::uint16_t column = 1;
    DrawBigText(pc, writer, 0, 8, column, 0x0F, "TALV");
  });
  ASSERT_FALSE(sim.writes.empty());
  for (const RecordingPc::Write& w : sim.writes) EXPECT_EQ(w.at.segment, 0xB000);
  EXPECT_TRUE(sim.status_reads.empty());
}

TEST(DrawBigText, KeepsTheSegmentFoundOnItsFirstCall) {
  RecordingPc sim;
  BigTextWriter writer;
  sim.Run([&](pc::Pc& pc) {
    std::uint16_t column = 1;
    DrawBigText(pc, writer, 0, 1, column, 0x0F, "A");
    sim.SayMonochrome();
    sim.writes.clear();
    DrawBigText(pc, writer, 0, 1, column, 0x0F, "B");
  });
  ASSERT_FALSE(sim.writes.empty());
  for (const RecordingPc::Write& w : sim.writes) EXPECT_EQ(w.at.segment, 0xB800);
}

}  // namespace
}  // namespace talv
