// The display adapters as KLAMPO finds and names them, on machines built from the adapter
// models: every single adapter, and a colour one with a monochrome one beside it; each also with
// RAM in the video window where no adapter decodes it (upper memory, or DOSBox's machine), which
// is no adapter.
#include "klampo/display_adapter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/display_adapters.h"
#include "pc/sim/sim_pc.h"

namespace talv::testing {
namespace {

namespace bit = adapter_bit;

struct Machine {
  std::vector<std::string> adapters;
  std::uint8_t set;  // what the probe finds
  const char* name;
};

TEST(DisplayAdapterTest, TheProbeFindsEachModelAndKlampoNamesIt) {
  const std::uint8_t kColourMode = bit::kColourInitialMode;
  const Machine machines[] = {
      {{"vga"}, bit::kVgaColour | kColourMode, "VGA colour"},
      {{"vga-mono"}, bit::kVgaMono, "VGA mono"},
      {{"ega"}, bit::kEgaColour | kColourMode, "EGA colour"},
      {{"ega-mono"}, bit::kEgaMono, "EGA mono"},
      {{"cga"}, bit::kCga | kColourMode, "CGA"},
      {{"mda"}, bit::kMda, "MDA"},
      // Told from an MDA by its status port; the gated card's far memory answers once 3BFh
      // allows it.
      {{"hercules"}, bit::kMda | bit::kHercules, "Hercules"},
      {{"hercules-gated"}, bit::kMda | bit::kHercules, "Hercules"},
      // The MDA's memory answers beside a VGA: the monochrome probe comes before the VGA's.
      {{"vga", "mda"}, bit::kVgaColour | bit::kMda | kColourMode, "VGA colour + MDA"},
      {{"ega", "hercules"},
       bit::kEgaColour | bit::kMda | bit::kHercules | kColourMode,
       "EGA colour + Hercules"},
      {{"cga", "mda"}, bit::kCga | bit::kMda | kColourMode, "CGA + MDA"},
      {{"mda", "cga"}, bit::kCga | bit::kMda, "MDA + CGA"},
      {{"vga-mono", "cga"}, bit::kVgaMono | bit::kCga, "VGA mono + CGA"},
  };
  for (const bool ram : {false, true}) {
    for (const Machine& m : machines) {
      pc::SimOptions options = pc::SimOptions::WithAdapters(m.adapters);
      options.machine.ram_in_video_window = ram;
      pc::SimPc sim(options);
      std::uint8_t set = 0;
      sim.Run([&](pc::Pc& pc) { set = DetectDisplayAdapters(pc); });
      EXPECT_EQ(int{set}, int{m.set}) << m.name << (ram ? " with RAM in the video window" : "");
      EXPECT_EQ(DisplayAdaptersName(set).view(), m.name);
    }
  }
}

// Sets that no adapter model gives: a machine without any display, whose equipment word says
// colour or monochrome.
TEST(DisplayAdapterTest, AMachineWithoutADisplayNamesNone) {
  for (const bool ram : {false, true}) {
    for (std::uint16_t equipment : {std::uint16_t{0x20}, std::uint16_t{0x30}}) {
      pc::SimOptions options = pc::SimOptions::WithAdapters({});
      options.machine.equipment_video = equipment;
      options.machine.ram_in_video_window = ram;
      pc::SimPc sim(options);
      std::uint8_t set = 0xFF;
      sim.Run([&](pc::Pc& pc) { set = DetectDisplayAdapters(pc); });
      EXPECT_EQ(int{set}, equipment == 0x20 ? int{bit::kColourInitialMode} : 0);
      EXPECT_EQ(DisplayAdaptersName(set).view(), "none found");
    }
  }
}

}  // namespace
}  // namespace talv::testing
