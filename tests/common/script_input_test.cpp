// TALVSET's lines from a redirected standard input: where a line ends, and where reading stops
// on a line longer than the longest one asked for.
#include "common/script_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "pc/sim/sim_pc.h"

namespace talv {
namespace {

TEST(ReadInputLine, EndsAtTheLineEndOrOneBytePastTheLongestLine) {
  struct Case {
    const char* what;
    std::string input;
    std::string text;
    bool too_long;
    std::uint64_t read;  // bytes taken from the input
  };
  const Case cases[] = {
      {"as long as the limit", "abc\nd", "abc", false, 4},
      {"as long as the limit, CR LF", "abc\r\nd", "abc", false, 5},
      {"as long as the limit at the input's end", "abc", "abc", false, 3},
      {"a CR inside", "a\rb\n", "a\rb", false, 4},
      {"one byte over", "abcd\n", "abc", true, 4},
      {"one byte over at the input's end", "abcd", "abc", true, 4},
      {"far over, without a line end", std::string(1000, 'x'), "xxx", true, 4},
  };
  for (const Case& c : cases) {
    pc::SimPc sim;
    sim.SetStandardInput(c.input);
    InputLine line;
    sim.Run([&](pc::Pc& pc) {
      ScriptInput input;
      line = ReadInputLine(pc, input, 3);
    });
    EXPECT_TRUE(line.present) << c.what;
    EXPECT_EQ(std::string(line.text.view()), c.text) << c.what;
    EXPECT_EQ(line.too_long, c.too_long) << c.what;
    EXPECT_EQ(sim.StandardInputBytesRead(), c.read) << c.what;
  }
}

}  // namespace
}  // namespace talv
