// The BIOS keyboard buffer at 0040:001E as the keyboard interrupt fills it and the BIOS's
// keyboard services (interrupt 16h) read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/sim/sim_pc.h"
#include "tests/support/bios_keys.h"

namespace pc {
namespace {

using testing::CheckKey;
using testing::TakeKey;

constexpr FarPtr kHead{0x40, 0x1A};
constexpr FarPtr kTail{0x40, 0x1C};

// The characters of the keys waiting, in order.
std::string ReadAll(SimPc& sim) {
  std::string read;
  while (std::optional<std::uint16_t> word = TakeKey(sim)) read.push_back(static_cast<char>(*word));
  return read;
}

TEST(BiosKeyboardTest, StartsEmptyWithTheStandardBuffer) {
  SimPc sim;
  EXPECT_EQ(sim.PeekWord(kHead), 0x1E);
  EXPECT_EQ(sim.PeekWord(kTail), 0x1E);
  EXPECT_EQ(sim.PeekWord(FarPtr{0x40, 0x80}), 0x1E);
  EXPECT_EQ(sim.PeekWord(FarPtr{0x40, 0x82}), 0x3E);
  EXPECT_FALSE(CheckKey(sim));
}

TEST(BiosKeyboardTest, KeysAreStoredAsScanAndCharacterWords) {
  SimPc sim;
  sim.KeyStroke(Key{0x1E, 'a'});
  EXPECT_EQ(sim.PeekWord(FarPtr{0x40, 0x1E}), 0x1E61);
  EXPECT_EQ(sim.PeekWord(kTail), 0x20);
}

// The check leaves the key for the read, which takes it: scan code high, character low.
TEST(BiosKeyboardTest, CheckShowsTheKeyAndReadTakesIt) {
  SimPc sim;
  sim.KeyStroke(keys::kF1);
  sim.KeyStroke(Key{0x48, 0xE0});  // the grey cursor-up key
  EXPECT_EQ(CheckKey(sim), 0x3B00);
  EXPECT_EQ(CheckKey(sim), 0x3B00);
  std::vector<std::uint16_t> words;
  while (std::optional<std::uint16_t> word = TakeKey(sim)) words.push_back(*word);
  EXPECT_EQ(words, (std::vector<std::uint16_t>{0x3B00, 0x48E0}));
  EXPECT_FALSE(CheckKey(sim));
}

// The read of interrupt 16h waits for a key, the machine idle meanwhile.
TEST(BiosKeyboardTest, ReadWaitsForTheNextKey) {
  SimPc sim;
  sim.PressKey(30, keys::kEnter);
  RunResult result = sim.Run([](Pc& pc) {
    Registers regs;
    regs.set_ah(bios_keyboard::kRead);
    pc.KeyboardService(regs);
    pc.DosTerminate(regs.al());
  });
  EXPECT_EQ(result.kind, RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 0x0D);
  EXPECT_GE(result.seconds, 30);
  EXPECT_LT(sim.Waits(), 1000u) << "a wait per tick, not a spin";
}

TEST(BiosKeyboardTest, FifteenKeysFillTheBufferAndMoreAreDropped) {
  SimPc sim;
  for (char c = 'a'; c < 'a' + 17; ++c) sim.KeyStroke(*KeyForAscii(static_cast<std::uint8_t>(c)));
  EXPECT_EQ(sim.PendingKeys(), 15);
  EXPECT_EQ(ReadAll(sim), "abcdefghijklmno");
}

TEST(BiosKeyboardTest, HeadAndTailWrapWithinTheBuffer) {
  SimPc sim;
  std::string typed, read;
  // Three rounds through the 16 slots, reading as we go.
  for (int i = 0; i < 48; ++i) {
    auto c = static_cast<char>('A' + i % 26);
    sim.KeyStroke(*KeyForAscii(static_cast<std::uint8_t>(c)));
    typed += c;
    if (i % 3 == 2) read += ReadAll(sim);
    std::uint16_t head = sim.PeekWord(kHead);
    std::uint16_t tail = sim.PeekWord(kTail);
    ASSERT_TRUE(head >= 0x1E && head < 0x3E && tail >= 0x1E && tail < 0x3E);
  }
  EXPECT_EQ(read, typed);
}

TEST(BiosKeyboardTest, WritingHeadAndTailEmptiesTheBuffer) {
  SimPc sim;
  sim.TypeText(0.5, "typed ahead", 0.01);
  RunResult result = sim.Run([](Pc& pc) {
    while (pc.PeekWord(kTail) != 0x1E + 2 * 11) {
    }
    pc.DisableInterrupts();
    pc.PokeWord(kHead, 0x1E);
    pc.PokeWord(kTail, 0x1E);
    pc.EnableInterrupts();
    pc.DosTerminate(CheckKey(pc) ? 1 : 0);
  });
  EXPECT_EQ(result.kind, RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 0);
}

// What the machine tells its front end about a flush: keys discarded unread (a front end holds
// back a burst behind them, which goes too), and not a flush of a buffer already read empty,
// wherever its head and tail stood.
TEST(BiosKeyboardTest, AFlushThatDiscardsUnreadKeysIsTold) {
  SimPc sim;
  sim.TypeText(0.5, "ab", 0.01);
  sim.PressKey(2.0, keys::kEnter);
  std::vector<int> discards;
  const auto flush = [&](Pc& pc) {
    pc.DisableInterrupts();
    pc.PokeWord(kHead, 0x1E);
    pc.PokeWord(kTail, 0x1E);
    pc.EnableInterrupts();
    discards.push_back(sim.Discards());
  };
  bool waits_after_empty_look = false, waits_after_busy_second = true;
  sim.Run([&](Pc& pc) {
    while (sim.PendingKeys() < 2) pc.DosGetTime();
    TakeKey(pc);
    flush(pc);  // "b" unread
    flush(pc);  // nothing left
    while (!CheckKey(pc)) waits_after_empty_look = sim.ProgramWaitsForKey();
    TakeKey(pc);
    flush(pc);  // read empty, head and tail past the start
    const double until = sim.Seconds() + 1;
    while (sim.Seconds() < until) pc.DosGetTime();
    waits_after_busy_second = sim.ProgramWaitsForKey();
  });
  EXPECT_EQ(discards, (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(waits_after_empty_look);
  EXPECT_FALSE(waits_after_busy_second);
}

// A key that a program put into the buffer itself was never typed: once it is read, a flush of
// the empty buffer discards nothing typed.
TEST(BiosKeyboardTest, KeysAProgramStoredItselfAreNoUnreadTypedKeys) {
  SimPc sim;
  std::vector<int> discards;
  sim.Run([&](Pc& pc) {
    pc.PokeWord(FarPtr{0x40, 0x1E}, 0x1E61);
    pc.PokeWord(kTail, 0x20);
    TakeKey(pc);
    pc.PokeWord(kHead, 0x1E);
    pc.PokeWord(kTail, 0x1E);
    discards.push_back(sim.Discards());
  });
  EXPECT_EQ(discards, std::vector<int>{0});
}

TEST(BiosKeyboardTest, KeysWaitWhileInterruptsAreDisabled) {
  SimPc sim;
  sim.PressKey(1, keys::kEnter);
  int polls_with_key = 0;
  RunResult result = sim.Run([&](Pc& pc) {
    pc.DisableInterrupts();
    while (sim.Seconds() < 2) {  // two seconds of polling with interrupts off
      pc.DosGetTime();
      if (CheckKey(pc)) ++polls_with_key;
    }
    pc.EnableInterrupts();
    pc.DosTerminate(CheckKey(pc) ? 0 : 1);
  });
  EXPECT_EQ(polls_with_key, 0);
  EXPECT_EQ(result.kind, RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 0);
}

}  // namespace
}  // namespace pc
