// KLAMPO.EXE in DOSBox: its check of the installation, and the errorlevel by which a batch
// learns whether TALVGATE would lock.
#include <gtest/gtest.h>

#include "tests/dosbox/dosbox_test_support.h"
#include "tests/dosbox/installation.h"

namespace dosbox {
namespace {

TEST(KlampoTest, ErrorLevelSaysWhetherTheInstallationLocks) {
  // The same installation, complete and then without its password file. The stack is
  // measured after the first run, which reads the password file as the lock does.
  DosboxRun run({.files = {{"PASSWORD.SCR", PasswordFile("kept secret")}},
                 .programs = Installation(),
                 .commands = {"CALIBRAT", "KLAMPO", StackUseCommand("KLAMPO"), "DEL PASSWORD.SCR",
                              "KLAMPO"}});
  const auto glyphs = Calibrate(run);
  ASSERT_TRUE(glyphs);
  struct Check {
    const char* verdict;
    const char* password_line;
  };
  for (const Check& check :
       {Check{"TALVGATE will lock this PC.", "PASSWORD.SCR      present"},
        Check{"TALVGATE shows its missing-files notice.", "PASSWORD.SCR      missing"}}) {
    const auto screen = WaitForText(run, *glyphs, [&check](const TextScreen& s) {
      return Shows(s, check.verdict) && Shows(s, "Press any key to end the check.");
    });
    ASSERT_TRUE(screen) << "no screen with \"" << check.verdict << "\"";
    EXPECT_TRUE(Shows(*screen, check.password_line));
    EXPECT_FALSE(Shows(*screen, "kept secret"));
    run.PressKey("space");
  }
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.ErrorLevel(1), 0);
  EXPECT_EQ(run.ErrorLevel(4), 1);
  ExpectStackToSpare(run, "KLAMPO");
}

}  // namespace
}  // namespace dosbox
