// What the terminal answers at the start, taken apart: which protocols it shows and the size of
// its cells, with whatever else came kept as typed keys.
#include "pc/term/terminal/terminal_query.h"

#include <string>

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(TerminalQuery, AnswersAreTakenApartAndTypedKeysKept) {
  struct Case {
    const char* what;
    std::string bytes;
    TerminalAnswers expected;  // attributes, sixels, kitty, cell, window, typed
  };
  const Case cases[] = {
      {"xterm as a VT340 with window operations",
       "\x1b[6;18;9t\x1b[4;540;900t\x1b[?63;1;2;4;6;9;15;16;22;28c",
       {true, true, false, 9, 18, 900, 540, ""}},
      {"kitty",
       "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[4;600;1000t\x1b[?62;c",
       {true, false, true, 10, 20, 1000, 600, ""}},
      {"a terminal that refuses the picture",
       "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;22c",
       {true, false, false, 0, 0, 0, 0, ""}},
      // A VT100 class 4 is no sixel feature; only what follows the class is.
      {"class 4, no features", "\x1b[?4c", {true, false, false, 0, 0, 0, 0, ""}},
      {"window size only, and keys typed around the answers",
       "ab\x1b[4;500;800tc\x1b[A\x1b[?64;4c",
       {true, true, false, 0, 0, 800, 500, "abc\x1b[A"}},
      {"no device attributes yet, an answer cut short",
       "\x1b[6;18;9t\x1b[?6",
       {false, false, false, 9, 18, 0, 0, "\x1b[?6"}},
      // Sizes of zero are no answer, and stay with what was typed as any other sequence.
      {"sizes of zero",
       "\x1b[6;0;9t\x1b[4;540;0t",
       {false, false, false, 0, 0, 0, 0, "\x1b[6;0;9t\x1b[4;540;0t"}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TerminalAnswers answers = ParseTerminalAnswers(c.bytes);
    EXPECT_EQ(answers.attributes, c.expected.attributes);
    EXPECT_EQ(answers.sixels, c.expected.sixels);
    EXPECT_EQ(answers.kitty, c.expected.kitty);
    EXPECT_EQ(answers.cell_width, c.expected.cell_width);
    EXPECT_EQ(answers.cell_height, c.expected.cell_height);
    EXPECT_EQ(answers.window_width, c.expected.window_width);
    EXPECT_EQ(answers.window_height, c.expected.window_height);
    EXPECT_EQ(answers.typed, c.expected.typed);
  }
}

TEST(TerminalQuery, NoQueriesBehindAMultiplexer) {
  EXPECT_TRUE(BehindMultiplexer("/tmp/tmux-0/default,1,0", nullptr, "xterm-256color"));
  EXPECT_TRUE(BehindMultiplexer(nullptr, "1234.pts-0", "xterm"));
  EXPECT_TRUE(BehindMultiplexer(nullptr, nullptr, "tmux-256color"));
  EXPECT_TRUE(BehindMultiplexer("", "", "screen.xterm-256color"));
  EXPECT_FALSE(BehindMultiplexer("", nullptr, "xterm-kitty"));
  EXPECT_FALSE(BehindMultiplexer(nullptr, nullptr, nullptr));
}

}  // namespace
}  // namespace pc
