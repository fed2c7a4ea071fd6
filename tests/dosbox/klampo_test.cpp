// KLAMPO.EXE in DOSBox: its check of the installation, the display adapter that the title's
// probe finds on each of DOSBox's machines, and the errorlevel by which a batch learns whether
// TALVGATE would lock.
#include <gtest/gtest.h>

#include "tests/harness/emulators/dosbox_run.h"
#include "tests/support/dos/dos_installation.h"
#include "tests/support/dos/run_helpers.h"

namespace dosbox {

using namespace harness;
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

struct Machine {
  const char* name;
  const char* adapter;  // as KLAMPO names it, and as it names the simulated PC's model
  int shown_colours;
};

void PrintTo(const Machine& machine, std::ostream* out) {
  *out << machine.name;
}

class KlampoAdapterTest : public ::testing::TestWithParam<Machine> {};

// DOSBox's machine is RAM where its adapter decodes no memory, as at B000h beside a colour
// adapter: no second adapter is found there.
TEST_P(KlampoAdapterTest, NamesTheOneAdapterOfTheMachine) {
  DosboxRun run(
      {.machine = GetParam().name, .programs = Installation(), .commands = {"CALIBRAT", "KLAMPO"}});
  const auto glyphs = Calibrate(run, GetParam().shown_colours);
  ASSERT_TRUE(glyphs);
  constexpr std::string_view kLabel = "Display adapter   ";
  const auto screen = WaitForText(run, *glyphs, [kLabel](const TextScreen& s) {
    return Shows(s, kLabel) && Shows(s, "Press any key to end the check.");
  });
  ASSERT_TRUE(screen) << "no check screen";
  const auto [row, column] = *Find(*screen, kLabel);
  std::string name = screen->Text(row, column + static_cast<int>(kLabel.size()));
  name.erase(name.find_last_not_of(' ') + 1);
  EXPECT_EQ(name, GetParam().adapter);
}

INSTANTIATE_TEST_SUITE_P(Machines, KlampoAdapterTest,
                         ::testing::Values(Machine{"svga_s3", "VGA colour", 16},
                                           Machine{"vgaonly", "VGA colour", 16},
                                           Machine{"ega", "EGA colour", 16},
                                           Machine{"cga", "CGA", 16},
                                           Machine{"hercules", "Hercules", 3}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace dosbox
