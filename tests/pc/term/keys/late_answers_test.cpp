// The terminal's answers that come after the start-up's wait are taken out of the input; keys,
// Escape alone among them, are not.
#include "pc/term/keys/late_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc {
namespace {

std::vector<TerminalInput> Characters(const std::string& text) {
  std::vector<TerminalInput> input;
  for (unsigned char c : text) input.push_back(TerminalInput{false, c});
  return input;
}

std::string Text(const std::vector<TerminalInput>& input) {
  std::string text;
  for (const TerminalInput& each : input) {
    text.push_back(each.function_key ? '#' : static_cast<char>(each.value));
  }
  return text;
}

TEST(LateAnswersTest, AnswersGoAndKeysStay) {
  struct Case {
    const char* what;
    std::string input;
    std::string kept;
  };
  const std::vector<Case> cases = {
      {"device attributes", "\x1b[?62;4;22c", ""},
      {"device attributes between keys", "ab\x1b[?64;4c\rc", "ab\rc"},
      {"a cell's size and the window's", "\x1b[6;18;9t\x1b[4;540;900tx", "x"},
      {"kitty's reply", "\x1b_Gi=31;OK\x1b\\pw", "pw"},
      {"kitty's reply to a terminal that cannot", "\x1b_Gi=31;ENOTSUPPORTED:x\x1b\\", ""},
      {"all of them, as a slow terminal sends them",
       "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[4;600;1000t\x1b[?62;4c", ""},
      {"Escape alone", "\x1b", "\x1b"},
      {"Escape, then letters",
       "\x1b"
       "abc",
       "\x1b"
       "abc"},
      {"Escape, then a bracket and a letter", "\x1b[x", "\x1b[x"},
      {"a size of two numbers", "\x1b[8;24t", "\x1b[8;24t"},
      {"a size of four numbers", "\x1b[4;1;2;3t", "\x1b[4;1;2;3t"},
      {"attributes with a letter in them", "\x1b[?6x2c", "\x1b[?6x2c"},
      {"kitty's reply that never ends", "\x1b_G" + std::string(600, 'x'),
       "\x1b_G" + std::string(600, 'x')},
  };
  for (const Case& c : cases) {
    const auto kept = WithoutLateAnswers(Characters(c.input), true);
    ASSERT_TRUE(kept) << c.what;
    EXPECT_EQ(Text(*kept), c.kept) << c.what;
  }
}

// An answer cut in two on its way: its first part is held back until more comes or the input
// has ended, when it is typed input after all.
TEST(LateAnswersTest, AStartAtTheEndWaitsForTheRest) {
  for (const std::string start : {"\x1b[", "\x1b[?62;4", "\x1b[6;18", "\x1b_Gi=31;O"}) {
    SCOPED_TRACE(start);
    EXPECT_FALSE(WithoutLateAnswers(Characters("x" + start), false));
    const auto typed = WithoutLateAnswers(Characters("x" + start), true);
    ASSERT_TRUE(typed);
    EXPECT_EQ(Text(*typed), "x" + start);
  }
  // Escape alone is a key at once: the terminal's own wait for what follows it is over.
  EXPECT_TRUE(WithoutLateAnswers(Characters("\x1b"), false));
  // A key without a character cuts it short: no answer.
  std::vector<TerminalInput> cut = Characters("\x1b[?62");
  cut.push_back(TerminalInput{true, 0x102});
  const auto kept = WithoutLateAnswers(cut, false);
  ASSERT_TRUE(kept);
  EXPECT_EQ(Text(*kept), "\x1b[?62#");
}

}  // namespace
}  // namespace pc
