// The title effects on the adapter models: on a CGA every write of a cell waits for the start of
// a horizontal retrace, with interrupts off; on a monochrome adapter they go to B000h at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/display_adapters.h"
#include "pc/bios_video.h"
#include "pc/sim/sim_pc.h"
#include "pc/video_ports.h"
#include "talvshow/big_text.h"
#include "talvshow/twinkle_effect.h"

namespace talv::testing {
namespace {

// Watches the video writes and the status reads before each of them.
class WatchedPc : public pc::SimPc {
 public:
  explicit WatchedPc(std::vector<std::string> adapters)
      : SimPc(pc::SimOptions::WithAdapters(std::move(adapters))) {}

  struct Write {
    std::uint16_t segment;
    bool interrupts;
    std::vector<std::uint8_t> status;  // the status port's answers since the write before
  };
  std::vector<Write> writes;
  // From now on: what came before is not the effects'.
  void Forget() {
    writes.clear();
    status_.clear();
  }

  std::uint8_t InPort(std::uint16_t port) override {
    const std::uint8_t value = SimPc::InPort(port);
    if (port == pc::port::kColourStatus || port == pc::port::kMonochromeStatus) {
      status_.push_back(value);
    }
    return value;
  }
  void PokeWord(pc::FarPtr at, std::uint16_t value) override {
    if (at.segment == pc::bios_video::kColourTextSegment ||
        at.segment == pc::bios_video::kMonochromeTextSegment) {
      writes.push_back({at.segment, InterruptsEnabled(), status_});
      status_.clear();
    }
    SimPc::PokeWord(at, value);
  }

 private:
  std::vector<std::uint8_t> status_;
};

// The last status reads before a write: display enabled, then the retrace begun.
bool WaitedForTheRetrace(const WatchedPc::Write& write) {
  const auto& status = write.status;
  if (status.size() < 2 || write.interrupts) return false;
  const auto retrace = pc::port::kStatusDisplayDisabled;
  if ((status.back() & retrace) == 0) return false;
  for (std::size_t i = status.size() - 1; i-- > 0;) {
    if ((status[i] & retrace) == 0) return true;
  }
  return false;
}

void RunTheEffects(WatchedPc& sim) {
  sim.Run([&sim](pc::Pc& pc) {
    // The text video as TALVSHOW finds it; the probe's own writes and reads are not the effects'.
    const TextVideo video = TextVideoFor(pc, DetectDisplayAdapters(pc));
    sim.Forget();
    TwinkleEffect twinkle;
    twinkle.video = video;
    TwinkleExclude(twinkle, 10, 20, 16, 60);
    TwinkleStart(pc, twinkle, 1, 1, 23, 80, 0, 89, 1);
    TwinkleStop(pc, twinkle);
    BigTextWriter writer;
    writer.video = video;
    std::uint16_t column = 1;
    DrawBigText(pc, writer, 0, 8, column, 0x0F, "TALV");
  });
}

TEST(RetraceTest, OnACgaEveryCellWaitsForTheRetrace) {
  WatchedPc sim({"cga"});
  RunTheEffects(sim);
  ASSERT_GT(sim.writes.size(), 1000u);
  int waited = 0;
  for (const WatchedPc::Write& write : sim.writes) {
    EXPECT_EQ(write.segment, pc::bios_video::kColourTextSegment);
    waited += WaitedForTheRetrace(write) ? 1 : 0;
  }
  EXPECT_EQ(waited, static_cast<int>(sim.writes.size()));
}

TEST(RetraceTest, OnMonochromeAdaptersAndTheEgaTheCellsGoAtOnce) {
  struct Case {
    const char* adapter;
    std::uint16_t segment;
  };
  for (const Case& c : {Case{"mda", pc::bios_video::kMonochromeTextSegment},
                        Case{"hercules", pc::bios_video::kMonochromeTextSegment},
                        Case{"ega", pc::bios_video::kColourTextSegment}}) {
    WatchedPc sim({c.adapter});
    RunTheEffects(sim);
    ASSERT_GT(sim.writes.size(), 1000u) << c.adapter;
    for (const WatchedPc::Write& write : sim.writes) {
      ASSERT_EQ(write.segment, c.segment) << c.adapter;
      ASSERT_TRUE(write.status.empty()) << c.adapter;
      ASSERT_TRUE(write.interrupts) << c.adapter;
    }
  }
}

}  // namespace
}  // namespace talv::testing
