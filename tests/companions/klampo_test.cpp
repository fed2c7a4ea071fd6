// KLAMPO on the simulated PC: its verdict as an exit code, and its screen.
#include "companions/klampo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "companion_test_support.h"

namespace talv::testing {
namespace {

using ::testing::HasSubstr;

struct Installation {
  const char* label;
  std::vector<const char*> files;   // besides PASSWORD.SCR
  const char* password_clear_text;  // nullptr: no PASSWORD.SCR
  std::uint8_t exit_code;
};
void PrintTo(const Installation& value, std::ostream* out) {
  *out << value.label;
}

class KlampoVerdictTest : public ::testing::TestWithParam<Installation> {};

TEST_P(KlampoVerdictTest, ExitCodeSaysWhetherTheLockWouldLock) {
  pc::SimPc sim;
  for (const char* name : GetParam().files) sim.drive().AddFile(name, "MZ");
  if (GetParam().password_clear_text != nullptr) {
    sim.drive().AddFile("PASSWORD.SCR", Scrambled(GetParam().password_clear_text));
  }
  KeyScript(sim).AnyKey();

  const pc::RunResult result = sim.Run(&KlampoMain, 60);

  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, GetParam().exit_code);
}

const std::vector<const char*> kAll = {"TALVGATE.EXE", "TALVSET.EXE", "KLAMPO.EXE", "TALVSHOW.EXE",
                                       "TALVSHOW.PCL"};

INSTANTIATE_TEST_SUITE_P(
    Installations, KlampoVerdictTest,
    ::testing::Values(
        Installation{"Complete", kAll, "\"pw\"\r\n", 0},
        // The title program's files are not among those that the lock requires.
        Installation{
            "WithoutTitleProgram", {"TALVGATE.EXE", "TALVSET.EXE", "KLAMPO.EXE"}, "\"pw\"\r\n", 0},
        Installation{"WithoutKlampo", {"TALVGATE.EXE", "TALVSET.EXE"}, "\"pw\"\r\n", 1},
        Installation{"WithoutTalvset", {"TALVGATE.EXE", "KLAMPO.EXE"}, "\"pw\"\r\n", 1},
        Installation{"WithoutPasswordFile", kAll, nullptr, 1},
        Installation{"PasswordRemoved", kAll, "\"\"\r\n", 1},
        Installation{"EmptyPasswordFile", kAll, "", 1}),
    [](const auto& case_info) { return std::string(case_info.param.label); });

TEST(KlampoScreenTest, ShowsEachFileThePasswordStateAndTheAdapter) {
  pc::SimPc sim;
  sim.drive().AddFile("TALVGATE.EXE", "MZ");
  sim.drive().AddFile("TALVSET.EXE", "MZ");
  sim.drive().AddFile("PASSWORD.SCR", Scrambled("\"hidden\"\r\n"));
  std::string screen;
  pc::TextScreen cells;
  sim.At(1.0, [&](pc::SimPc& machine) {
    cells = machine.Screen();
    screen = cells.ToUtf8();
  });
  KeyScript(sim, 2.0).AnyKey();

  const pc::RunResult result = sim.Run(&KlampoMain, 60);

  EXPECT_EQ(result.exit_code, klampo_exit::kLockWouldNotLock);
  EXPECT_EQ(screen, Fixture("klampo_incomplete.txt"));
  EXPECT_THAT(screen, ::testing::Not(HasSubstr("hidden")));
  // The verdict in light red, the panel in light grey, both on black.
  EXPECT_EQ(cells.Attribute(18, 40), 0x0C);
  EXPECT_EQ(cells.Attribute(9, 30), 0x07);
}

TEST(KlampoScreenTest, ScriptGetsTheVerdictWithoutWaitingForAKey) {
  pc::SimPc sim;
  for (const char* name : kAll) sim.drive().AddFile(name, "MZ");
  sim.drive().AddFile("PASSWORD.SCR", Scrambled("\"pw\"\r\n"));
  sim.SetStandardInput("");

  // No key is ever pressed.
  const pc::RunResult result = sim.Run(&KlampoMain, 60);

  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, klampo_exit::kLockWouldLock);
}

}  // namespace
}  // namespace talv::testing
