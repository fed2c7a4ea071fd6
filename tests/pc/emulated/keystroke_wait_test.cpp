// A program that only looks for a key, on a machine whose front end then sleeps until a
// keystroke (as the terminal PC does): it sleeps only while no tick runs code of the program,
// and whatever the program reads after the sleep is as if every tick had come.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <vector>

#include "pc/bios_data_area.h"
#include "pc/bios_keyboard.h"
#include "pc/emulated/dos_date.h"
#include "pc/emulated/emulated_pc.h"
#include "pc/emulated/timer.h"
#include "pc/interrupt_vectors.h"
#include "pc/sim/memory_drive.h"
#include "tests/support/bios_keys.h"

namespace pc {
namespace {

namespace detail {
struct Drive {
  MemoryDrive drive;
};
}  // namespace detail

// A virtual clock that moves a microsecond at every access point, as the simulated PC's does;
// a wait for a keystroke alone jumps to the next key, past every tick before it.
class SleepingPc : private detail::Drive, public EmulatedPc {
 public:
  explicit SleepingPc(const MachineOptions& options = {}) : EmulatedPc(drive, options) {}

  void PressKeyAt(double seconds, Key key) {
    keys_.push_back({static_cast<std::uint64_t>(seconds * 1e6), key});
  }
  std::uint64_t Micros() const { return now_; }
  const MemoryDrive& files() const { return drive; }

  int tick_waits = 0;
  int keystroke_waits = 0;
  // For each key delivered: whether the machine took the program to be waiting for it.
  std::vector<bool> program_waited;

 protected:
  std::uint64_t NowMicros() override { return ++now_; }
  void WaitForEvent(std::uint64_t until_micros) override {
    ++tick_waits;
    now_ = std::max(now_, until_micros);
    if (now_ > kLimitMicros) throw std::runtime_error("no key came");
  }
  void WaitForKeystroke(std::uint64_t next_tick_micros) override {
    (void)next_tick_micros;
    ++keystroke_waits;
    if (keys_.empty()) throw std::runtime_error("a keystroke that can never come");
    now_ = std::max(now_, keys_.front().at);
  }
  void CollectKeys() override {
    while (!keys_.empty() && keys_.front().at <= now_) {
      program_waited.push_back(ProgramWaitsForKey());
      KeyStroke(keys_.front().key);
      keys_.pop_front();
    }
  }
  DosResult HandOver(const ProgramFile&) override { return DosResult{true, 1, 0}; }
  [[noreturn]] void EndRun(const RunEnd&) override { throw std::logic_error("the run ended"); }

 private:
  static constexpr std::uint64_t kLimitMicros = 3'600'000'000;
  struct Timed {
    std::uint64_t at;
    Key key;
  };
  std::deque<Timed> keys_;
  std::uint64_t now_ = 0;
};

void CountTick(Pc& pc, Registers& regs, void* context) {
  ++*static_cast<int*>(context);
  (void)pc;
  (void)regs;
}

struct ChainedTick {
  FarPtr previous;
  int ticks = 0;
};

void CountAndChain(Pc& pc, Registers& regs, void* context) {
  auto& chained = *static_cast<ChainedTick*>(context);
  ++chained.ticks;
  pc.CallVector(chained.previous, regs);
}

std::uint32_t ReadTickCount(Pc& pc) {
  const FarPtr at = bda::At(bda::kTickCount);
  return pc.PeekWord(at) | static_cast<std::uint32_t>(pc.PeekWord(FarPtr{at.segment, 0x6E})) << 16;
}

// The first tick count that the clock has reached at the time.
std::uint64_t TicksBy(std::uint64_t micros) {
  std::uint64_t ticks = micros / timer::TickMicros(1);
  while (timer::TickMicros(ticks + 1) <= micros) ++ticks;
  return ticks;
}

// What stands on the timer's vectors while the program looks for a key, whether the machine
// may then wait for the keystroke alone, and whether the BIOS counts the ticks.
struct TimerCase {
  const char* name;
  void (*hook)(Pc& pc, ChainedTick& chained, int& counted);
  bool keystroke_alone;
  bool counted = true;
};

const TimerCase kTimerCases[] = {
    {"nothing hooked", [](Pc&, ChainedTick&, int&) {}, true},
    {"a handler on 1Ch",
     [](Pc& pc, ChainedTick&, int& counted) {
       pc.DosSetVector(vector::kTimerTick, pc.HandlerAddress(&CountTick, &counted));
     },
     false},
    {"a handler on 08h that chains to the BIOS",
     [](Pc& pc, ChainedTick& chained, int&) {
       chained.previous = pc.DosGetVector(vector::kTimer);
       pc.DosSetVector(vector::kTimer, pc.HandlerAddress(&CountAndChain, &chained));
     },
     false},
    // Code that the machine does not run returns at once: a tick does nothing at all.
    {"08h on code of nobody's",
     [](Pc& pc, ChainedTick&, int&) {
       pc.DosSetVector(vector::kTimer, FarPtr{0x2000, 0x0100});
     },
     true, false},
    {"1Ch given back to the BIOS",
     [](Pc& pc, ChainedTick&, int& counted) {
       const FarPtr bios = pc.DosGetVector(vector::kTimerTick);
       pc.DosSetVector(vector::kTimerTick, pc.HandlerAddress(&CountTick, &counted));
       pc.DosSetVector(vector::kTimerTick, bios);
     },
     true},
};

TEST(KeystrokeWaitTest, TheMachineSleepsForTheKeyOnlyWhileNoTickRunsTheProgramsCode) {
  for (const bool blocking_read : {false, true}) {
    for (const TimerCase& c : kTimerCases) {
      SCOPED_TRACE(std::string(c.name) + (blocking_read ? ", read" : ", check"));
      SleepingPc machine;
      machine.PressKeyAt(30, Key{0x1C, 0x0D});
      ChainedTick chained;
      int counted = 0;
      c.hook(machine, chained, counted);
      const std::uint32_t start = ReadTickCount(machine);
      if (blocking_read) {
        Registers regs;
        regs.set_ah(bios_keyboard::kRead);
        machine.KeyboardService(regs);
        EXPECT_EQ(regs.ax, 0x1C0D);
      } else {
        while (!testing::TakeKey(machine)) {
        }
      }
      const std::uint32_t ticks = ReadTickCount(machine) - start;
      EXPECT_EQ(ticks, c.counted ? TicksBy(machine.Micros()) - TicksBy(0) : 0);
      if (c.keystroke_alone) {
        EXPECT_EQ(machine.keystroke_waits, 1);
        EXPECT_LE(machine.tick_waits, 1);
      } else {
        EXPECT_EQ(machine.keystroke_waits, 0);
        // A wait for each tick, and the handler called at each.
        EXPECT_GE(machine.tick_waits, static_cast<int>(ticks) - 1);
        EXPECT_EQ(counted + chained.ticks, static_cast<int>(ticks));
      }
    }
  }
}

// Interrupts disabled: no key can come in until the program enables them again, so the
// machine does not wait for one.
TEST(KeystrokeWaitTest, WithInterruptsDisabledTheTicksStillEndTheWait) {
  SleepingPc machine;
  machine.PressKeyAt(5, Key{0x1C, 0x0D});
  machine.DisableInterrupts();
  for (int look = 0; look < 20; ++look) EXPECT_FALSE(testing::CheckKey(machine));
  EXPECT_EQ(machine.keystroke_waits, 0);
  EXPECT_EQ(machine.tick_waits, 19);
  machine.EnableInterrupts();
  while (!testing::TakeKey(machine)) {
  }
  EXPECT_EQ(machine.keystroke_waits, 1);
}

// After the sleep, the tick count, the midnight flag and DOS's time and date are what the ticks
// would have made them, however long it lasted.
TEST(KeystrokeWaitTest, AfterTheSleepTheClockIsAsIfEveryTickHadCome) {
  struct SleepCase {
    DosTime start;
    double key_at;  // seconds
  };
  const SleepCase cases[] = {
      {{12, 0, 0, 0}, 0.5},
      {{12, 0, 0, 0}, 600},
      {{23, 59, 0, 0}, 120},   // past midnight
      {{8, 30, 0, 0}, 86400},  // a whole day
  };
  for (const SleepCase& c : cases) {
    SCOPED_TRACE(c.key_at);
    MachineOptions options;
    options.start_tick = timer::TicksAt(c.start);
    options.start_date = DosDate{2024, 2, 28};
    SleepingPc machine(options);
    machine.PressKeyAt(c.key_at, Key{0x39, ' '});
    while (!testing::TakeKey(machine)) {
    }
    const std::uint64_t passed = TicksBy(machine.Micros());
    const std::uint64_t ticks = options.start_tick + passed;
    const bool past_midnight = ticks >= kTicksPerDay;
    EXPECT_EQ(ReadTickCount(machine), ticks % kTicksPerDay);
    EXPECT_EQ(machine.PeekByte(bda::At(bda::kMidnightFlag)), past_midnight ? 1 : 0);
    const DosTime time = machine.DosGetTime();
    const DosTime expected = timer::DosTimeAt(static_cast<std::uint32_t>(ticks % kTicksPerDay));
    EXPECT_EQ(time.hours, expected.hours);
    EXPECT_EQ(time.minutes, expected.minutes);
    EXPECT_EQ(time.seconds, expected.seconds);
    EXPECT_EQ(time.hundredths, expected.hundredths);
    // DOS took the flag, and the date of a file written now has moved on with it.
    EXPECT_EQ(machine.PeekByte(bda::At(bda::kMidnightFlag)), 0);
    const DosResult created = machine.DosCreate("STAMP.TXT", 0);
    ASSERT_FALSE(created.failed());
    machine.DosClose(created.ax);
    const DosDate date = past_midnight ? DosDate{2024, 2, 29} : DosDate{2024, 2, 28};
    EXPECT_EQ(machine.files().Stamp("STAMP.TXT").date, PackStamp(date, time).date);
  }
}

// A key that comes after a long sleep reaches a program that has waited for it all the time (a
// front end paces a burst of keys for such a program); one that comes while the program is
// busy, long after its last look, does not.
TEST(KeystrokeWaitTest, AKeyAfterALongSleepIsForAWaitingProgram) {
  SleepingPc machine;
  machine.PressKeyAt(120, Key{0x1E, 'a'});
  machine.PressKeyAt(120.2, Key{0x30, 'b'});
  while (!testing::TakeKey(machine)) {
  }
  while (machine.Micros() < 120'250'000) machine.PeekByte(FarPtr{0x1000, 0});
  while (!testing::TakeKey(machine)) {
  }
  EXPECT_EQ(machine.program_waited, (std::vector<bool>{true, false}));
  EXPECT_EQ(machine.keystroke_waits, 1);
}

}  // namespace
}  // namespace pc
