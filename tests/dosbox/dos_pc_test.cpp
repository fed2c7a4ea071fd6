// The DOS PC (pc/dos/dos_pc.h) on the real machine: what the system programs do not show by
// themselves, its handlers on 1Ch, 08h and 24h with the chain through CallVector, the
// keyboard's zero flag, and the hand-over to another program file.
#include <gtest/gtest.h>

#include "tests/harness/emulators/dosbox_run.h"
#include "tests/support/dos/run_helpers.h"

namespace dosbox {

using namespace harness;
namespace {

TEST(DosPcTest, HandlersChainAndAnswerAsTheSystemCodeExpects) {
  DosboxRun run({.programs = {DosProgram("DOSPC")}, .commands = {"DOSPC"}});
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.ErrorLevel(0), 0) << "the number of DOSPC's first failed check";
}

// The program started finds the keys left in the keyboard buffer (KEYECHO ends at ESC with the
// number of keys before it), and its exit code is the one the batch sees.
TEST(DosPcTest, HandOverEndsWithTheOtherProgramsCodeOrSaysWhyNot) {
  DosboxRun run({.programs = {DosProgram("DOSPC"), DosProgram("KEYECHO")},
                 .commands = {"DOSPC HANDOVER KEYECHO.EXE", "DOSPC HANDOVER NOSUCH.EXE"}});
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.ErrorLevel(0), 2);
  EXPECT_EQ(run.ErrorLevel(1), 200 + 2) << "file not found";
}

}  // namespace
}  // namespace dosbox
