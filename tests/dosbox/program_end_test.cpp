// How our DOS programs end, seen from the autoexec: the exit code as errorlevel, the start-up's
// promises, and the critical-error handler's answer.
#include <gtest/gtest.h>

#include "tests/dosbox/dosbox_run.h"
#include "tests/dosbox/dosbox_test_support.h"

namespace dosbox {
namespace {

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
// asks, 64-bit division, block copies, floats kept as floats); CRITERR's the number of its
// first failed check.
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

}  // namespace
}  // namespace dosbox
