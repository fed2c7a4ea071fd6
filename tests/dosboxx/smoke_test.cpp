// DOSBox-X under node as a referee at all: CALIBRAT's screen teaches the decoder this machine's
// glyphs, KLAMPO's screens then decode whole, and the errorlevels reach the autoexec.
#include <gtest/gtest.h>

#include "tests/harness/emulators/dosboxx_run.h"
#include "tests/support/dos/dos_installation.h"
#include "tests/support/dos/run_helpers.h"

namespace dosbox {

using namespace harness;
namespace {

TEST(DosboxXSmokeTest, KlampoScreensDecodeAndItsErrorLevelsReachTheAutoexec) {
  DosboxXRun run({.files = {{"PASSWORD.SCR", PasswordFile("kept secret")}},
                  .programs = Installation(),
                  .commands = {"CALIBRAT", "KLAMPO", "DEL PASSWORD.SCR", "KLAMPO"}});
  const auto glyphs = Calibrate(run);
  ASSERT_TRUE(glyphs) << "no calibration screen";
  // The VGA's text mode: 720 by 400, cells of 9 by 16.
  EXPECT_EQ(glyphs->cell_width(), 9);
  EXPECT_EQ(glyphs->cell_height(), 16);
  for (const char* verdict :
       {"TALVGATE will lock this PC.", "TALVGATE shows its missing-files notice."}) {
    const auto screen = WaitForText(run, *glyphs, [verdict](const TextScreen& s) {
      return Shows(s, verdict) && Shows(s, "Press any key to end the check.");
    });
    ASSERT_TRUE(screen) << "no screen with \"" << verdict << "\"";
    run.PressKey("space");
  }
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.ErrorLevel(0), 0);
  EXPECT_EQ(run.ErrorLevel(1), 0);
  EXPECT_EQ(run.ErrorLevel(3), 1);
  EXPECT_EQ(DriveFile(run, "PASSWORD.SCR"), std::nullopt) << "C: is not as DOS left it";
}

}  // namespace
}  // namespace dosbox
