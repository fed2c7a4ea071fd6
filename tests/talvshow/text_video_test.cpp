// Where the effects write and when: the text video for the adapters found, and the wait for a
// horizontal retrace that a CGA needs. A recording PC answers the status port as a CGA's would.
#include "talvshow/text_video.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "common/display_adapters.h"
#include "talvshow/big_text.h"
#include "talvshow/talvshow_program.h"
#include "talvshow/title_screen.h"
#include "talvshow/twinkle_effect.h"
#include "tests/talvshow/title_installation.h"
#include "title_bench.h"

namespace talv {
namespace {

using testing::RecordingPc;

constexpr std::uint16_t kColourStatus = pc::port::kColourStatus;

// The scripted 1, 1 is a retrace already running, which may be too near its end for a write. The
// first 0 ends that wait with interrupts still on; they then go off for the second 0 and for the 1
// that starts the next retrace. The write follows this fifth read directly, so no interrupt
// handler can use up the retrace in between.
TEST(WriteTextCell, LetsARetraceEndThenWritesAtTheStartOfTheNextWithInterruptsOff) {
  RecordingPc sim;
  sim.status_script = {1, 1, 0, 0, 1};
  // Starts false, so the check below also fails if the run never gets past the write.
  bool interrupts_after = false;
  sim.Run([&](pc::Pc& pc) {
    sim.writes.clear();
    // Offset 2 is the second cell of row 1, as a cell takes two bytes. 1E41h holds the attribute
    // 1Eh above the character 41h, an A.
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

// Port 0 means that there is nothing to wait for: the status port is not read and interrupts stay
// on.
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

// The one look at the adapters decides where the effects write and whether they wait.
TEST(TextVideoFor, TakesTheSegmentAndTheWaitFromTheAdaptersFound) {
  namespace bit = adapter_bit;
  struct Case {
    const char* machine;
    std::uint8_t adapters;
    std::uint16_t segment, status_port;
  };
  // The rows with the colour initial mode give B800h, those without it B000h. A status port comes
  // back just for the rows with a CGA, also when an MDA sits beside it.
  const Case cases[] = {
      {"vga", bit::kVgaColour | bit::kColourInitialMode, 0xB800, 0},
      {"ega", bit::kEgaColour | bit::kColourInitialMode, 0xB800, 0},
      {"cga", bit::kCga | bit::kColourInitialMode, 0xB800, kColourStatus},
      {"mda", bit::kMda, 0xB000, 0},
      {"vga on a monochrome display", bit::kVgaMono, 0xB000, 0},
      {"cga beside an mda, started in colour", bit::kCga | bit::kMda | bit::kColourInitialMode,
       0xB800, kColourStatus},
  };
  for (const Case& c : cases) {
    // The adapter bits come from the case and not from a detection on this machine, so the
    // machine's name serves just to label a failure.
    pc::SimPc sim;
    TextVideo found;
    sim.Run([&](pc::Pc& pc) { found = TextVideoFor(pc, c.adapters); });
    EXPECT_EQ(found.segment, c.segment) << c.machine;
    EXPECT_EQ(found.status_port, c.status_port) << c.machine;
  }
}

// Every write of the run came at the start of a horizontal retrace: after a read of 0, a read
// of 1 with interrupts disabled, and the write itself with interrupts disabled.
::testing::AssertionResult EveryWriteInARetrace(const RecordingPc& sim) {
  for (std::size_t i = 0; i < sim.writes.size(); ++i) {
    const RecordingPc::Write& w = sim.writes[i];
    // With fewer than two reads the indexes below would wrap around, so this test must come first.
    if (w.status_reads < 2 || w.interrupts) {
      return ::testing::AssertionFailure() << "write " << i << " did not wait";
    }
    // status_reads is a running count, so a write made after 5 reads has its last two at indexes 4
    // and 3.
    const RecordingPc::StatusRead& start = sim.status_reads[w.status_reads - 1];
    const RecordingPc::StatusRead& before = sim.status_reads[w.status_reads - 2];
    // The interrupt state of the earlier read is not checked: that 0 may be the one that ended the
    // first wait, when interrupts are still on.
    if (start.value != 1 || start.interrupts || before.value != 0) {
      return ::testing::AssertionFailure() << "write " << i << " outside a retrace's start";
    }
  }
  return ::testing::AssertionSuccess();
}

// With no script the port alternates 0 and 1, so the waits come to an end by themselves.
TEST(EffectsOnACga, WaitForAHorizontalRetraceBeforeEveryWrite) {
  RecordingPc sim;
  sim.ega_bios = false;
  TwinkleEffect effect;
  BigTextWriter writer;
  effect.video = writer.video = TextVideo{pc::bios_video::kColourTextSegment, kColourStatus};
  std::size_t twinkle_writes = 0;
  sim.Run([&](pc::Pc& pc) {
    sim.writes.clear();
    TwinkleStart(pc, effect, 1, 1, 23, 80, 0, 89, 1);
    // Stopped before the letters are drawn, so that the count taken next belongs to the twinkle
    // and no later tick adds to the letters' writes.
    TwinkleStop(pc, effect);
    twinkle_writes = sim.writes.size();
    std::uint16_t column = 1;
    DrawBigText(pc, writer, 0, 8, column, 0x0F, "TALV");
  });
  EXPECT_EQ(effect.video.status_port, kColourStatus);
  EXPECT_EQ(writer.video.status_port, kColourStatus);
  // 23 * 80 is one write for each cell of the area handed to TwinkleStart.
  EXPECT_EQ(twinkle_writes, 744u + 23 * 80);
  // T, A and L advance 4 columns and V 5, which makes 17 columns in 5 rows, or 85 writes.
  EXPECT_EQ(sim.writes.size() - twinkle_writes, 5u * (4 + 4 + 4 + 5));
  EXPECT_TRUE(EveryWriteInARetrace(sim));
  EXPECT_TRUE(sim.InterruptsEnabled());
}

TEST(EffectsOnAMonochromeAdapter, WriteToB000WithoutWaiting) {
  RecordingPc sim;
  TwinkleEffect effect;
  BigTextWriter writer;
  effect.video = writer.video = TextVideo{pc::bios_video::kMonochromeTextSegment, 0};
  sim.Run([&](pc::Pc& pc) {
    sim.SayMonochrome();
    // Must follow SayMonochrome, whose change to the equipment word is recorded as a write too and
    // lies outside B000h.
    sim.writes.clear();
    TwinkleStart(pc, effect, 1, 1, 23, 80, 0, 89, 1);
    TwinkleStop(pc, effect);
    std::uint16_t column = 1;
    DrawBigText(pc, writer, 0, 8, column, 0x0F, "TALV");
  });
  // Without a recorded write the loop below would pass with nothing checked.
  ASSERT_FALSE(sim.writes.empty());
  for (const RecordingPc::Write& w : sim.writes) EXPECT_EQ(w.at.segment, 0xB000);
  EXPECT_TRUE(sim.status_reads.empty());
}

// TALVSHOW looks at the adapters once, for its title, and gives both effects the text video
// that they found.
TEST(ShowTitle, GivesBothEffectsTheTextVideoOfTheAdaptersFound) {
  struct Case {
    const char* adapter;
    TextVideo video;
  };
  // The CGA and the VGA differ just in the port, the MDA and the VGA just in the segment, so a
  // mistake in either field shows.
  const Case cases[] = {
      {"cga", {pc::bios_video::kColourTextSegment, kColourStatus}},
      {"mda", {pc::bios_video::kMonochromeTextSegment, 0}},
      {"vga", {pc::bios_video::kColourTextSegment, 0}},
  };
  for (const Case& c : cases) {
    pc::SimPc sim(pc::SimOptions::WithAdapters({c.adapter}));
    testing::InstallTitleShow(sim.drive());
    std::array<std::uint8_t, kWorkBufferSize> buffer{};
    TalvshowProgram program(sim, buffer);
    // The program was built on this same machine, so the Pc handed in is not needed.
    sim.Run([&](pc::Pc&) { ShowTitle(program); }, 10);
    EXPECT_EQ(program.big_text.video.segment, c.video.segment) << c.adapter;
    EXPECT_EQ(program.big_text.video.status_port, c.video.status_port) << c.adapter;
    EXPECT_EQ(program.twinkle.video.segment, c.video.segment) << c.adapter;
    EXPECT_EQ(program.twinkle.video.status_port, c.video.status_port) << c.adapter;
  }
}

}  // namespace
}  // namespace talv
