// The terminals whose descriptions scripts/install-deps installs (ncurses-term, foot-terminfo,
// kitty-terminfo): each TERM is found with its own description, and the title show runs and
// draws. Without one the terminal PC says so and drives the terminal as an xterm.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/harness/terminals/pty_program.h"
#include "tests/terminals/stage_installation.h"

namespace terminals {

using namespace harness;
namespace {

using namespace std::chrono_literals;

TEST(TerminalDescriptionsTest, TermOfKittyFootAndMltermIsTakenAndTheShowDraws) {
  for (const char* term : {"xterm-kitty", "foot", "mlterm"}) {
    SCOPED_TRACE(term);
    StageInstallation install;
    // The text title: what is tested here is the terminal's description, not its pictures.
    PtyProgram program(install.dir(), "TALVSHOW.EXE", {{"TERM", term}, {"TALV_ADAPTER", "cga"}},
                       {100, 30, 900, 540});
    const std::string output = program.ReadUntilQuiet(1000ms, 5000ms);
    EXPECT_TRUE(program.Running()) << "ended with " << program.exit_status().value_or(-1) << ":\n"
                                   << output;
    EXPECT_EQ(output.find("unknown"), std::string::npos) << output;
    EXPECT_EQ(output.find("no description of TERM"), std::string::npos) << output;
    // The big letters of the text title.
    EXPECT_NE(output.find("\u2550\u2566\u2550"), std::string::npos) << output;
  }
}

}  // namespace
}  // namespace terminals
