#include "tests/harness/process/child_process.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace dosbox {

using namespace harness;
namespace {

constexpr const char* kAbsent = "talv-no-such-program";

// A program that is not there names itself, where a missing window-finding tool once looked
// like a terminal that never showed its window.
TEST(ChildProcessTest, AProgramNotOnThePathIsNamed) {
  for (const bool tool : {false, true}) {
    SCOPED_TRACE(tool ? "RunTool" : "ChildProcess");
    try {
      if (tool) {
        RunTool({kAbsent, "-x"}, {});
      } else {
        ChildProcess child(ChildOptions{.argv = {kAbsent, "-x"}, .environment = {}, .output = {}});
      }
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string("cannot run ") + kAbsent + ": No such file or directory");
    }
  }
}

// A program that runs and fails is no error of the test's: nothing, as before.
TEST(ChildProcessTest, AToolThatRunsGivesItsOutputOrNothingWhenItFails) {
  EXPECT_EQ(RunTool({"sh", "-c", "echo out; echo err >&2"}, {}), "out\nerr\n");
  EXPECT_EQ(RunTool({"sh", "-c", "echo out; exit 127"}, {}), std::nullopt);
}

}  // namespace
}  // namespace dosbox
