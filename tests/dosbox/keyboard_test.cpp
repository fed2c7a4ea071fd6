// Keys typed with xdotool travel through DOSBox's emulated keyboard into the BIOS buffer and
// come out of int 16h as a program reads them: characters and two-byte keys alike.
#include <gtest/gtest.h>

#include "tests/harness/emulators/dosbox_run.h"
#include "tests/support/dos/run_helpers.h"

namespace dosbox {

using namespace harness;
namespace {

TEST(KeyboardTest, TypedKeysReachTheProgramWithTheirScanCodes) {
  DosboxRun run({.programs = {DosProgram("CALIBRAT"), DosProgram("KEYECHO")},
                 .commands = {"CALIBRAT", "KEYECHO"}});
  const auto glyphs = Calibrate(run);
  ASSERT_TRUE(glyphs);
  ASSERT_TRUE(
      WaitForText(run, *glyphs, [](const TextScreen& s) { return s.Text(0, 0, 5) == "READY"; }));

  struct Typed {
    const char* xdotool_name;
    const char* key_word;  // scan code and character, as KEYECHO shows them
    char character;
  };
  const Typed keys[] = {{"a", "1E61", 'a'},
                        {"shift+z", "2C5A", 'Z'},
                        {"F1", "3B00", ' '},
                        {"Up", "4800", ' '},
                        {"Return", "1C0D", 0x0D}};
  for (const auto& key : keys) run.PressKey(key.xdotool_name);
  const auto screen = WaitForText(run, *glyphs, [&](const TextScreen& s) {
    return s.Text(2 + std::size(keys) - 1, 0, 4) != "    ";
  });
  ASSERT_TRUE(screen);
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    const int row = 2 + static_cast<int>(i);
    EXPECT_EQ(screen->Text(row, 0, 4), keys[i].key_word) << keys[i].xdotool_name;
    // A key word with character 0 shows a blank cell, as does the space.
    const Cell shown = screen->at(row, 5);
    EXPECT_EQ(
        shown,
        glyphs->Canonical(Cell{
            static_cast<std::uint8_t>(keys[i].character == ' ' ? 0 : keys[i].character), 0x0E}))
        << keys[i].xdotool_name;
  }

  run.PressKey("Escape");
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.ErrorLevel(1), static_cast<int>(std::size(keys)));
}

}  // namespace
}  // namespace dosbox
