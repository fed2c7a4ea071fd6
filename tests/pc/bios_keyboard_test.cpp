// The BIOS keyboard buffer at 0040:001E as the keyboard interrupt fills it and the runtime's
// read empties it.
#include <gtest/gtest.h>

#include <string>

#include "pc/sim/sim_pc.h"

namespace pc {
namespace {

constexpr FarPtr kHead{0x40, 0x1A};
constexpr FarPtr kTail{0x40, 0x1C};

std::string ReadAll(SimPc& sim) {
  std::string read;
  for (KeyCode key = sim.ReadKeyNoWait(); !key.IsEmpty(); key = sim.ReadKeyNoWait()) {
    read += key.view();
  }
  return read;
}

TEST(BiosKeyboardTest, StartsEmptyWithTheStandardBuffer) {
  SimPc sim;
  EXPECT_EQ(sim.PeekWord(kHead), 0x1E);
  EXPECT_EQ(sim.PeekWord(kTail), 0x1E);
  EXPECT_EQ(sim.PeekWord(FarPtr{0x40, 0x80}), 0x1E);
  EXPECT_EQ(sim.PeekWord(FarPtr{0x40, 0x82}), 0x3E);
  EXPECT_TRUE(sim.ReadKeyNoWait().IsEmpty());
}

TEST(BiosKeyboardTest, KeysAreStoredAsScanAndCharacterWords) {
  SimPc sim;
  sim.KeyStroke(Key{0x1E, 'a'});
  EXPECT_EQ(sim.PeekWord(FarPtr{0x40, 0x1E}), 0x1E61);
  EXPECT_EQ(sim.PeekWord(kTail), 0x20);
}

TEST(BiosKeyboardTest, KeysWithoutACharacterGiveZeroAndTheScanCode) {
  SimPc sim;
  sim.KeyStroke(keys::kF1);
  sim.KeyStroke(Key{0x48, 0xE0});  // the grey cursor-up key
  sim.KeyStroke(keys::kEnter);
  sim.KeyStroke(Key{0x00, 0xE1});  // a character typed with Alt and the keypad
  EXPECT_EQ(ReadAll(sim), std::string("\0\x3B\0\x48\r\xE1", 6));
}

// E0h is the grey keys' mark only beside a scan code; with none it is the character typed.
TEST(BiosKeyboardTest, CharacterE0WithoutAScanCodeIsOneByte) {
  SimPc sim;
  sim.KeyStroke(Key{0x00, 0xE0});  // alpha, typed with Alt and the keypad
  sim.KeyStroke(Key{0x50, 0xE0});  // the grey cursor-down key
  EXPECT_EQ(ReadAll(sim), std::string("\xE0\0\x50", 3));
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
    pc.DosTerminate(pc.ReadKeyNoWait().IsEmpty() ? 0 : 1);
  });
  EXPECT_EQ(result.kind, RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 0);
}

TEST(BiosKeyboardTest, KeysWaitWhileInterruptsAreDisabled) {
  SimPc sim;
  sim.PressKey(1, keys::kEnter);
  int polls_with_key = 0;
  RunResult result = sim.Run([&](Pc& pc) {
    pc.DisableInterrupts();
    while (sim.Seconds() < 2) {  // two seconds of polling with interrupts off
      pc.DosGetTime();
      if (!pc.ReadKeyNoWait().IsEmpty()) ++polls_with_key;
    }
    pc.EnableInterrupts();
    pc.DosTerminate(pc.ReadKeyNoWait().IsEmpty() ? 1 : 0);
  });
  EXPECT_EQ(polls_with_key, 0);
  EXPECT_EQ(result.kind, RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 0);
}

}  // namespace
}  // namespace pc
