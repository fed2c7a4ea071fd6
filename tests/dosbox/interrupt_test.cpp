// Interrupt handlers of ours on the real machine: a timer tick handler that chains, and a
// machine halted with interrupts off.
#include <gtest/gtest.h>

#include <thread>

#include "tests/harness/emulators/dosbox_run.h"
#include "tests/support/dos/run_helpers.h"

namespace dosbox {

using namespace harness;
namespace {

int Hex(const std::string& text) {
  return std::stoi(text, nullptr, 16);
}

TEST(InterruptTest, TimerTickHandlerCountsChainsAndUnhooksCleanly) {
  DosboxRun run({.programs = {DosProgram("CALIBRAT"), DosProgram("TICKS"), DosProgram("EXITCODE")},
                 .commands = {"CALIBRAT", "TICKS", "EXITCODE 7"}});
  const auto glyphs = Calibrate(run);
  ASSERT_TRUE(glyphs);
  const auto screen =
      WaitForText(run, *glyphs, [](const TextScreen& s) { return s.Text(5, 0, 8) == "UNHOOKED"; });
  ASSERT_TRUE(screen) << "TICKS never finished its second";
  // About a second of ticks, counted by both handlers into video memory.
  const int ticks = Hex(screen->Text(2, 10, 4));
  const int timer = Hex(screen->Text(3, 10, 4));
  EXPECT_GE(ticks, 17);
  EXPECT_LE(ticks, 20);
  EXPECT_NEAR(timer, ticks, 1);

  run.PressKey("space");
  ASSERT_TRUE(run.WaitForEnd());
  // The count it showed is the count it ended with: its checks after unhooking held.
  EXPECT_EQ(run.ErrorLevel(1), ticks);
  EXPECT_EQ(run.ErrorLevel(2), 7) << "DOS did not run the next program";
}

TEST(InterruptTest, HaltedMachineKeepsItsScreenAndNeverReturns) {
  DosboxRun run({.programs = {DosProgram("CALIBRAT"), DosProgram("PULSE"), DosProgram("HALT"),
                              DosProgram("EXITCODE")},
                 .commands = {"CALIBRAT", "PULSE", "HALT", "EXITCODE 9"}});
  const auto glyphs = Calibrate(run);
  ASSERT_TRUE(glyphs);
  const auto halted = WaitForText(
      run, *glyphs, [](const TextScreen& s) { return s.Text(10, 30, 15) == "HALTED FOR GOOD"; });
  ASSERT_TRUE(halted);
  const auto before = run.Screenshot();
  ASSERT_TRUE(before);

  for (const char* key : {"a", "Return", "Escape", "ctrl+c", "F1"}) run.PressKey(key);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto after = run.Screenshot();
  ASSERT_TRUE(after);
  EXPECT_TRUE(*after == *before) << "the screen changed after the halt (or PULSE counted on)";
  EXPECT_FALSE(run.WaitForEnd(std::chrono::milliseconds(500)));
  EXPECT_EQ(run.ErrorLevel(2), std::nullopt) << "the line after HALT ran";
  EXPECT_EQ(run.ErrorLevel(3), std::nullopt);
}

}  // namespace
}  // namespace dosbox
