// The status ports watched over the machine's time: the retrace bits move at each display's
// rates, `changes_at` says truly when they next move, the MDA's bit 7 never moves and the
// Hercules' moves often enough for the programs' probe to see it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "display_test_support.h"

namespace pc::display {
namespace {

using testing::Bench;

// Rising edges a second of bits 0, 3 and 7, from each display's line and frame rates:
// bit 0 rises once a displayed line (the CGA, EGA and VGA: display enable ends) or once a line
// (the MDA's horizontal drive); bit 3 once a frame (vertical sync) or once a displayed line (the
// MDA's video signal, lit over the displayed area).
struct RateCase {
  const char* name;
  std::uint16_t port;
  std::uint8_t fixed_bits;  // bits that never move, and their value
  double bit0, bit3, bit7;
};

const RateCase kRates[] = {
    // 15.70 kHz lines, 262 to a frame of which 200 shown: 59.92 Hz.
    {"cga", 0x3DA, 0xF0, 200 * 59.92, 59.92, 0},
    // 18.43 kHz lines, 370 to a frame of which 350 shown: 49.82 Hz.
    {"mda", 0x3BA, 0xF6, 370 * 49.82, 350 * 49.82, 0},
    // The same lines at 60 Hz; bit 7 low during the vertical sync.
    {"hercules", 0x3BA, 0x06, 370 * 60.0, 350 * 60.0, 60.0},
    {"hercules-gated", 0x3BA, 0x06, 370 * 60.0, 350 * 60.0, 60.0},
    // 21.85 kHz lines, 365 to a frame of which 350 shown: 59.87 Hz.
    {"ega", 0x3DA, 0x00, 350 * 59.87, 59.87, 0},
    // The monochrome display's 18.43 kHz and 49.82 Hz.
    {"ega-mono", 0x3BA, 0x00, 350 * 49.82, 49.82, 0},
    // 31.47 kHz lines, 449 to a frame of which 400 shown in text: 70.09 Hz.
    {"vga", 0x3DA, 0x00, 400 * 70.09, 70.09, 0},
    {"vga-mono", 0x3BA, 0x00, 400 * 70.09, 70.09, 0},
};

// The port read from `from` to `to` microseconds, jumping from change to change.
struct Watch {
  std::array<int, 8> rises{};
  std::uint8_t changed = 0;  // the bits that ever moved
  std::uint64_t longest_still[8] = {};
};

Watch WatchPort(Adapter& adapter, std::uint16_t port, std::uint64_t from, std::uint64_t to) {
  Watch watch;
  std::array<std::uint64_t, 8> last_move;
  last_move.fill(from);
  std::uint64_t now = from;
  std::uint8_t value = adapter.In(port, now)->value;
  while (true) {
    std::optional<std::uint64_t> next = adapter.In(port, now)->changes_at;
    if (!next || *next > to) break;
    if (*next <= now) {
      ADD_FAILURE() << "changes_at " << *next << " is not after " << now;
      break;
    }
    now = *next;
    const std::uint8_t moved = adapter.In(port, now)->value;
    watch.changed |= static_cast<std::uint8_t>(moved ^ value);
    for (int bit = 0; bit < 8; ++bit) {
      if (((moved ^ value) >> bit & 1) == 0) continue;
      if ((moved >> bit & 1) != 0) ++watch.rises[bit];
      watch.longest_still[bit] = std::max(watch.longest_still[bit], now - last_move[bit]);
      last_move[bit] = now;
    }
    value = moved;
  }
  for (int bit = 0; bit < 8; ++bit) {
    watch.longest_still[bit] = std::max(watch.longest_still[bit], to - last_move[bit]);
  }
  return watch;
}

TEST(DisplayStatusTest, RetraceBitsMoveAtTheDisplaysRates) {
  for (const RateCase& c : kRates) {
    SCOPED_TRACE(c.name);
    Bench bench(c.name);
    // One second, starting well after power-on.
    Watch watch = WatchPort(bench.adapter(), c.port, 5'000'000, 6'000'000);
    EXPECT_NEAR(watch.rises[0], c.bit0, c.bit0 * 0.005);
    EXPECT_NEAR(watch.rises[3], c.bit3, c.bit3 * 0.005 + 1);
    EXPECT_NEAR(watch.rises[7], c.bit7, 1);
    EXPECT_EQ(watch.changed & ~0x89, 0) << "only bits 0, 3 and 7 move";
    EXPECT_EQ(bench.In(c.port, 5'000'000) & 0x76, c.fixed_bits & 0x76);
    if (c.bit7 == 0) {
      EXPECT_EQ(watch.changed & 0x80, 0);
      EXPECT_EQ(bench.In(c.port, 5'000'000) & 0x80, c.fixed_bits & 0x80);
    }
  }
}

TEST(DisplayStatusTest, ChangesAtIsTheFirstMicrosecondOfTheNewValue) {
  for (const RateCase& c : kRates) {
    SCOPED_TRACE(c.name);
    Bench bench(c.name);
    // Every microsecond of two and a half frames of the slowest display.
    PortRead previous = *bench.adapter().In(c.port, 0);
    ASSERT_TRUE(previous.changes_at);
    for (std::uint64_t now = 1; now < 50'000; ++now) {
      PortRead read = *bench.adapter().In(c.port, now);
      ASSERT_TRUE(read.changes_at);
      ASSERT_GT(*read.changes_at, now);
      if (read.value != previous.value) {
        ASSERT_EQ(now, *previous.changes_at) << "the value moved at another time";
      } else {
        ASSERT_EQ(*read.changes_at, *previous.changes_at) << "at " << now;
      }
      previous = read;
    }
  }
}

TEST(DisplayStatusTest, HerculesSyncMovesWithinEverySixteenMilliseconds) {
  for (const char* name : {"hercules", "hercules-gated"}) {
    SCOPED_TRACE(name);
    Bench bench(name);
    Watch watch = WatchPort(bench.adapter(), 0x3BA, 0, 1'000'000);
    EXPECT_LT(watch.longest_still[7], 16'000u);

    // The programs' probe, started anywhere in a frame: 256 rounds of 64 reads, a microsecond
    // each, until bit 7 moves.
    for (std::uint64_t start = 0; start < 17'000; start += 250) {
      const std::uint8_t first = bench.In(0x3BA, start) & 0x80;
      bool moved = false;
      for (std::uint64_t read = 1; read <= 256 * 64 && !moved; ++read) {
        moved = (bench.In(0x3BA, start + read) & 0x80) != first;
      }
      EXPECT_TRUE(moved) << "probe started at " << start;
    }
  }
}

// Bit 7 of the Hercules' status is low while the vertical sync lasts, 16 of the frame's 370
// lines, and high for the rest: never while the beam lights the displayed lines (bit 3).
TEST(DisplayStatusTest, HerculesSyncBitIsLowOnlyDuringTheVerticalSync) {
  for (const char* name : {"hercules", "hercules-gated"}) {
    SCOPED_TRACE(name);
    Bench bench(name);
    std::uint64_t low = 0, lit_and_low = 0;
    const std::uint64_t from = 1'000'000, to = 2'000'000;
    std::uint64_t now = from;
    while (now < to) {
      const PortRead read = *bench.adapter().In(0x3BA, now);
      const std::uint64_t until = std::min(read.changes_at.value_or(to), to);
      if ((read.value & 0x80) == 0) {
        low += until - now;
        if ((read.value & 0x08) != 0) lit_and_low += until - now;
      }
      now = until;
    }
    EXPECT_NEAR(static_cast<double>(low) / static_cast<double>(to - from), 16.0 / 370, 0.002);
    EXPECT_EQ(lit_and_low, 0u);
  }
}

TEST(DisplayStatusTest, StatusReadPutsTheAttributeFlipFlopBackToIndex) {
  struct FlipFlopCase {
    const char* name;
    std::uint16_t status;
    std::uint8_t graphics_mode;
  };
  for (const FlipFlopCase& c :
       {FlipFlopCase{"ega", 0x3DA, 0x10}, FlipFlopCase{"vga", 0x3DA, 0x10},
        FlipFlopCase{"ega-mono", 0x3BA, 0x0F}, FlipFlopCase{"vga-mono", 0x3BA, 0x0F}}) {
    SCOPED_TRACE(c.name);
    Bench bench(c.name);
    Adapter& adapter = bench.adapter();
    bench.SetMode(c.graphics_mode);
    adapter.Out(0x3C0, 0x05);  // an index: the flip-flop now expects data
    bench.In(c.status);        // back to index
    adapter.Out(0x3C0, 0x01);  // so this is an index...
    adapter.Out(0x3C0, 0x3F);  // ...and this palette register 1's colour, white
    adapter.Out(0x3C0, 0x20);  // the palette back to the display

    adapter.Out(0x3C4, 0x02);
    adapter.Out(0x3C5, 0x01);      // map mask: plane 0 only
    adapter.Write(0xA0000, 0x80);  // the top left pixel gets value 1
    Picture shown = adapter.Shown();
    EXPECT_EQ(shown.values[0], 1);
    EXPECT_EQ(shown.rgb[0], 0xFF);
  }
}

TEST(DisplayStatusTest, EachAdapterDecodesOnlyItsOwnPorts) {
  // So that two adapters can sit in one machine: the colour ones at 3Dxh, the monochrome ones
  // at 3Bxh, the EGA's and VGA's registers at 3C0h-3CFh.
  struct PortCase {
    const char* name;
    bool mono_status, colour_status;                    // reads of 3BAh, 3DAh
    bool mode_3b8, config_3bf, mode_3d8, graphics_3ce;  // writes
    bool reads_back;                                    // the VGA's registers read back
  };
  const PortCase kPorts[] = {
      {"cga", false, true, false, false, true, false, false},
      {"mda", true, false, true, false, false, false, false},
      {"hercules", true, false, true, true, false, false, false},
      {"hercules-gated", true, false, true, true, false, false, false},
      {"ega", false, true, false, false, false, true, false},
      {"ega-mono", true, false, false, false, false, true, false},
      {"vga", false, true, false, false, false, true, true},
      {"vga-mono", true, false, false, false, false, true, true},
  };
  for (const PortCase& c : kPorts) {
    SCOPED_TRACE(c.name);
    Bench bench(c.name);
    Adapter& adapter = bench.adapter();
    EXPECT_EQ(adapter.In(0x3BA, 0).has_value(), c.mono_status);
    EXPECT_EQ(adapter.In(0x3DA, 0).has_value(), c.colour_status);
    EXPECT_EQ(adapter.Out(0x3B4, 0x0F), c.mono_status) << "CRT controller index";
    EXPECT_EQ(adapter.Out(0x3D4, 0x0F), c.colour_status);
    EXPECT_EQ(adapter.Out(0x3B8, 0x29), c.mode_3b8);
    EXPECT_EQ(adapter.Out(0x3BF, 0x00), c.config_3bf);
    EXPECT_EQ(adapter.Out(0x3D8, 0x29), c.mode_3d8);
    EXPECT_EQ(adapter.Out(0x3CE, 0x08), c.graphics_3ce) << "graphics controller index";
    EXPECT_EQ(adapter.In(0x3CF, 0).has_value(), c.reads_back) << "graphics controller data";
  }
}

TEST(DisplayStatusTest, MiscellaneousOutputMovesTheCrtControllerAndTheStatusPort) {
  Bench bench("vga");
  Adapter& adapter = bench.adapter();
  ASSERT_TRUE(adapter.Out(0x3C2, 0x66));  // monochrome addressing
  EXPECT_EQ(adapter.In(0x3DA, 0), std::nullopt);
  EXPECT_TRUE(adapter.In(0x3BA, 0).has_value());
  EXPECT_TRUE(adapter.Out(0x3B4, 0x0E));
  EXPECT_FALSE(adapter.Out(0x3D4, 0x0E));
  EXPECT_EQ(adapter.In(0x3CC, 0)->value, 0x66);
  bench.SetMode(3);  // the BIOS puts colour addressing back
  EXPECT_TRUE(adapter.In(0x3DA, 0).has_value());
  EXPECT_EQ(adapter.In(0x3BA, 0), std::nullopt);
}

TEST(DisplayStatusTest, CrtControllerReadsBackWhatItsChipAllows) {
  // After power-on the BIOS has set the cursor shape into registers 0Ah-0Bh.
  struct CrtcCase {
    const char* name;
    std::uint16_t base;
    bool index, cursor_shape, start_address;  // 3x4h; registers 0Ah, 0Ch through 3x5h
  };
  const CrtcCase kCrtcs[] = {
      {"cga", 0x3D4, false, false, false},      {"mda", 0x3B4, false, false, false},
      {"hercules", 0x3B4, false, false, false}, {"ega", 0x3D4, false, false, true},
      {"ega-mono", 0x3B4, false, false, true},  {"vga", 0x3D4, true, true, true},
      {"vga-mono", 0x3B4, true, true, true},
  };
  for (const CrtcCase& c : kCrtcs) {
    SCOPED_TRACE(c.name);
    Bench bench(c.name);
    Adapter& adapter = bench.adapter();
    adapter.Out(c.base, 0x0A);
    EXPECT_EQ(adapter.In(c.base, 0).has_value(), c.index);
    std::optional<PortRead> shape = adapter.In(c.base + 1, 0);
    EXPECT_EQ(shape.has_value(), c.cursor_shape);
    if (shape) {
      EXPECT_EQ(shape->value, c.base == 0x3D4 ? 0x06 : 0x0B);
    }
    adapter.Out(c.base, 0x0C);
    EXPECT_EQ(adapter.In(c.base + 1, 0).has_value(), c.start_address);
    // The light pen never triggered (on the VGA, 10h-11h are the vertical retrace registers).
    adapter.Out(c.base, 0x10);
    if (!c.index) {
      EXPECT_EQ(adapter.In(c.base + 1, 0)->value, 0);
    }
  }
}

}  // namespace
}  // namespace pc::display
