// Keys sent as GLFW key events travel through DOSBox-X's emulated keyboard into the BIOS buffer
// and come out of int 16h with their scan codes, as xdotool's do in DOSBox: the names that the
// cases press and the characters that they type. Ctrl-C and Ctrl-Break reach DOS too.
#include <gtest/gtest.h>

#include <iterator>

#include "tests/harness/emulators/dosboxx_run.h"
#include "tests/support/dos/run_helpers.h"

namespace dosbox {

using namespace harness;
namespace {

// KEYECHO after CALIBRAT, its READY seen.
struct KeyEcho {
  explicit KeyEcho(DosboxXOptions options) : run(std::move(options)) {}
  DosboxXRun run;
  std::optional<GlyphTable> glyphs;
};

std::unique_ptr<KeyEcho> StartKeyEcho(bool break_on = false) {
  auto echo = std::make_unique<KeyEcho>(
      DosboxXOptions{.break_on = break_on,
                     .programs = {DosProgram("CALIBRAT"), DosProgram("KEYECHO")},
                     .commands = {"CALIBRAT", "KEYECHO"}});
  echo->glyphs = Calibrate(echo->run);
  EXPECT_TRUE(echo->glyphs);
  if (echo->glyphs) {
    EXPECT_TRUE(WaitForText(echo->run, *echo->glyphs,
                            [](const TextScreen& s) { return s.Text(0, 0, 5) == "READY"; }));
  }
  return echo;
}

// The key word that KEYECHO shows in row 2 + index, once it is there.
std::optional<TextScreen> WaitForKeyWords(KeyEcho& echo, int count) {
  const int last_row = 2 + count - 1;
  return WaitForText(echo.run, *echo.glyphs,
                     [last_row](const TextScreen& s) { return s.Text(last_row, 0, 4) != "    "; });
}

TEST(DosboxXKeyboardTest, PressedAndTypedKeysReachTheProgramWithTheirScanCodes) {
  const auto echo = StartKeyEcho();
  ASSERT_TRUE(echo->glyphs);
  struct Key {
    const char* name;      // pressed by name; a character of TypeText when `typed`
    const char* key_word;  // scan code and character, as KEYECHO shows them
    bool typed = false;
  };
  const Key keys[] = {{"a", "1E61"},       {"shift+z", "2C5A"}, {"F1", "3B00"},
                      {"Up", "4800"},      {"Return", "1C0D"},  {"BackSpace", "0E08"},
                      {"Q", "1051", true}, {"?", "353F", true}, {"7", "0837", true},
                      {" ", "3920", true}, {"_", "0C5F", true}, {"\"", "2822", true}};
  for (const Key& key : keys) {
    if (key.typed) {
      echo->run.TypeText(key.name);
    } else {
      echo->run.PressKey(key.name);
    }
  }
  const auto screen = WaitForKeyWords(*echo, static_cast<int>(std::size(keys)));
  ASSERT_TRUE(screen);
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_EQ(screen->Text(2 + static_cast<int>(i), 0, 4), keys[i].key_word) << keys[i].name;
  }
  echo->run.PressKey("Escape");
  ASSERT_TRUE(echo->run.WaitForEnd());
  EXPECT_EQ(echo->run.ErrorLevel(1), static_cast<int>(std::size(keys)));
}

// KEYECHO reads its keys from the BIOS and owns no break handler: DOS ends it at its last call
// (the end with its count), with errorlevel 0, once a Ctrl-C or a Ctrl-Break has come. The
// cases that prove our programs keep running after these keys rest on this.
class DosboxXBreakKeyTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(DosboxXBreakKeyTest, ReachesTheProgramAndDosEndsAProgramWithoutAHandler) {
  const auto [name, key_word] = GetParam();
  const auto echo = StartKeyEcho(/*break_on=*/true);
  ASSERT_TRUE(echo->glyphs);
  echo->run.PressKey("a");
  echo->run.PressKey(name);
  const auto screen = WaitForKeyWords(*echo, 2);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->Text(2, 0, 4), "1E61");
  EXPECT_EQ(screen->Text(3, 0, 4), key_word);
  echo->run.PressKey("Escape");
  ASSERT_TRUE(echo->run.WaitForEnd());
  EXPECT_EQ(echo->run.ErrorLevel(1), 0) << "DOS let KEYECHO end with its count of keys";
}

INSTANTIATE_TEST_SUITE_P(Keys, DosboxXBreakKeyTest,
                         ::testing::Values(std::pair{"ctrl+c", "2E03"},
                                           std::pair{"ctrl+Break", "0000"}),
                         [](const auto& test) {
                           return std::string(
                               test.param.first == std::string("ctrl+c") ? "CtrlC" : "CtrlBreak");
                         });

}  // namespace
}  // namespace dosbox
