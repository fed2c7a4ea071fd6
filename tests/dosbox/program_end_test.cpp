// How our DOS programs end, seen from the autoexec: the exit code as errorlevel, the start-up's
// promises, and the critical-error handler's answer.
#include <gtest/gtest.h>

#include "tests/harness/emulators/dosbox_run.h"
#include "tests/support/dos/dos_installation.h"
#include "tests/support/dos/run_helpers.h"

namespace dosbox {

using namespace harness;
namespace {

using namespace std::chrono_literals;

// On every machine that a test may ask for.
class ExitCodeTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ExitCodeTest, ArrivesAsErrorLevel) {
  DosboxRun run({.machine = GetParam(),
                 .programs = {DosProgram("EXITCODE")},
                 .commands = {"EXITCODE 0", "EXITCODE 1", "EXITCODE 42", "EXITCODE 255"}});
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.ErrorLevel(0), 0);
  EXPECT_EQ(run.ErrorLevel(1), 1);
  EXPECT_EQ(run.ErrorLevel(2), 42);
  EXPECT_EQ(run.ErrorLevel(3), 255);
}

INSTANTIATE_TEST_SUITE_P(Machines, ExitCodeTest,
                         ::testing::Values("svga_s3", "vgaonly", "ega", "cga", "hercules"),
                         [](const auto& test) { return std::string(test.param); });

// STARTUP's exit code has a bit for each broken promise (BSS cleared after a run that dirtied
// it, static constructors and guards, one segment, the memory block shrunk to what the header
// asks, 64-bit division, block copies, the time of day's arithmetic in integers); CRITERR's the
// number of its first failed check.
TEST(ProgramEndTest, StartUpAndRuntimeHoldOnTheRealCpu) {
  DosboxRun run({.programs = {DosProgram("STARTUP"), DosProgram("CRITERR")},
                 .commands = {"STARTUP FILL", "STARTUP", "CRITERR"}});
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.ErrorLevel(0), 0);
  EXPECT_EQ(run.ErrorLevel(1), 0);
  EXPECT_EQ(run.ErrorLevel(2), 0);
}

// The memory that start-up gives back is enough for DOS to load and run another program.
TEST(ProgramEndTest, ProgramStartsAnotherWithTheMemoryItGaveBack) {
  DosboxRun run(
      {.programs = {DosProgram("RUNCHILD"), DosProgram("EXITCODE")}, .commands = {"RUNCHILD"}});
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.ErrorLevel(0), 77);
}

// Each program turns DOS's Ctrl-C checking off for its run and gives BREAK back as it found it,
// on each way that it ends at once: TALVGATE with no password set, KLAMPO in a script,
// TALVSHOW without its library, and TALVSET refusing a script's password.
TEST(ProgramEndTest, EachProgramGivesBreakBackAsItFoundIt) {
  const std::vector<std::string> programs = {"TALVGATE", "KLAMPO < NUL > NUL", "TALVSHOW",
                                             "TALVSET < BAD.TXT > NUL"};
  DosboxOptions options{.programs = Installation(), .commands = {"BRKSTATE", "BRKSTATE ON"}};
  options.programs.push_back(DosProgram("TALVSHOW"));
  options.programs.push_back(DosProgram("BRKSTATE"));
  options.files["PASSWORD.SCR"] = PasswordFile("");
  options.files["BAD.TXT"] = "a \"quoted\" password\r\n";
  for (const std::string& program : programs) {
    options.commands.push_back(program);
    options.commands.push_back("BRKSTATE");
  }
  DosboxRun run(std::move(options));
  ASSERT_TRUE(run.WaitForEnd(60s));
  EXPECT_EQ(run.ErrorLevel(0), 0) << "BREAK was on before the test turned it on";
  for (std::size_t i = 0; i < programs.size(); ++i) {
    EXPECT_TRUE(run.ErrorLevel(2 + 2 * i)) << programs[i] << " did not end";
    EXPECT_EQ(run.ErrorLevel(3 + 2 * i), 1) << programs[i] << " left BREAK off";
  }
  EXPECT_EQ(run.ErrorLevel(8), 2) << "TALVSET took the quoted password";
}

}  // namespace
}  // namespace dosbox
