// TALVSET with its standard input redirected, as scripts run it: lines instead
// of keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "talvset/talvset.h"
#include "tests/support/companion_test_support.h"

namespace talv::testing {
namespace {

struct Script {
  const char* label;
  std::optional<std::string> old_password;
  std::string input;
  std::uint8_t exit_code;
  std::optional<std::string> stored;  // the clear text afterwards; none: no PASSWORD.SCR
  std::string message = "";           // on standard output after a success, else on error
  bool endless = false;               // the input repeats for ever (/dev/zero, yes)
};
void PrintTo(const Script& value, std::ostream* out) {
  *out << value.label;
}

class StandardInputTest : public ::testing::TestWithParam<Script> {};

TEST_P(StandardInputTest, ReadsTheLinesInsteadOfAsking) {
  const Script& script = GetParam();
  pc::SimPc sim;
  AddInstallation(sim.drive(), script.old_password ? &*script.old_password : nullptr);
  sim.SetStandardInput(script.input, script.endless);

  // No key is ever pressed: nothing may wait for one.
  const pc::RunResult result = sim.Run(&TalvsetMain, 60);

  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, script.exit_code);
  if (script.stored) {
    EXPECT_EQ(ClearText(sim.drive(), "PASSWORD.SCR"), *script.stored);
  } else {
    EXPECT_FALSE(sim.drive().Exists("PASSWORD.SCR"));
  }
  EXPECT_FALSE(sim.drive().Exists("PASSWORD.NEW"));
  // What the screen showed stays where the script can see it.
  const std::string& report =
      script.exit_code == 0 ? sim.StandardOutputText() : sim.StandardErrorText();
  EXPECT_NE(report.find(script.message), std::string::npos) << report;
  EXPECT_EQ((script.exit_code == 0 ? sim.StandardErrorText() : sim.StandardOutputText()), "");
  // However the input runs on, no more of it is read than a line of use can hold.
  EXPECT_LE(sim.StandardInputBytesRead(), 2 * 256u);
}

const std::string kOld = PasswordLine("old");

INSTANTIATE_TEST_SUITE_P(
    Scripts, StandardInputTest,
    ::testing::Values(
        Script{"FirstPassword", std::nullopt, "demo\n", 0, PasswordLine("demo"),
               "PASSWORD SET.\r\nTALVGATE now asks for the new password.\r\n"},
        Script{"LastLineWithoutLineEnd", std::nullopt, "demo", 0, PasswordLine("demo")},
        Script{"OnlyTheFirstLineCounts", std::nullopt, "demo\r\nmore\r\n", 0, PasswordLine("demo")},
        Script{"CurrentThenNew", "old", "old\nnew\n", 0, PasswordLine("new")},
        Script{"CurrentThenNewCrLf", "old", "old\r\nnew\r\n", 0, PasswordLine("new")},
        // A line runs to its line end: a CR inside belongs to it, and ENTER cannot type it.
        Script{"CrInsideTheNewPassword", std::nullopt, "ab\rcd\n", talvset_exit::kRefused,
               std::nullopt, "The password holds byte 0Dh, which no key types at the lock."},
        Script{"CrInsideTheCurrentPassword", "old", "old\rnew\n", talvset_exit::kWrongPassword,
               kOld, "Wrong password. Nothing was changed."},
        Script{"CrAtTheEndOfTheInput", std::nullopt, "demo\r", 0, PasswordLine("demo")},
        Script{"DelIsNoKeyOfTheLock", std::nullopt,
               "a\x7F"
               "b\n",
               talvset_exit::kRefused, std::nullopt, "byte 7Fh"},
        Script{"ControlKeysTheLockTakes", std::nullopt, "a\tb\x1B\x08\x01\n", 0,
               PasswordLine("a\tb\x1B\x08\x01")},
        // Ctrl-Z ends a DOS text, and with it the line.
        Script{"CtrlZEndsTheLine", std::nullopt, "pass\x1Aword\n", 0, PasswordLine("pass")},
        Script{"EmptyLineRemovesTheLock", "old", "old\n\n", 0, "\"\"\r\n"},
        // No second try: a script that gives the wrong password changes
        // nothing.
        Script{"WrongCurrentPassword", "old", "Old\nnew\n", talvset_exit::kWrongPassword, kOld},
        Script{"InputEndsAfterTheCurrent", "old", "old\n", talvset_exit::kNoInput, kOld},
        // An empty input is no empty password.
        Script{"EmptyInput", std::nullopt, "", talvset_exit::kNoInput, std::nullopt},
        Script{"EmptyInputWithPassword", "old", "", talvset_exit::kNoInput, kOld},
        Script{"DoubleQuote", std::nullopt, "a\"b\n", talvset_exit::kRefused, std::nullopt},
        Script{"TooLong", "old", "old\n" + std::string(77, 'x') + "\n", talvset_exit::kRefused,
               kOld, "A password can have at most 76 characters."},
        Script{"LongestNewPassword", std::nullopt, std::string(76, 'x') + "\n", 0,
               PasswordLine(std::string(76, 'x'))},
        // Inputs without an end are refused after a line's worth, not read for ever.
        Script{"EndlessZeroBytes", std::nullopt, std::string(1, '\0'), talvset_exit::kRefused,
               std::nullopt, "at most 76 characters", true},
        Script{"EndlessLetters", std::nullopt, "y", talvset_exit::kRefused, std::nullopt,
               "at most 76 characters", true},
        Script{"EndlessCurrentPassword", "old", "o", talvset_exit::kWrongPassword, kOld, "", true},
        // The longest stored password and one byte more: not that password, though the bytes
        // read up to the limit are.
        Script{"CurrentPasswordOneByteLonger", std::string(255, 'p'),
               std::string(256, 'p') + "\nnew\n", talvset_exit::kWrongPassword,
               PasswordLine(std::string(255, 'p')), "Wrong password. Nothing was changed."},
        Script{"LongestCurrentPassword", std::string(255, 'p'), std::string(255, 'p') + "\nnew\n",
               0, PasswordLine("new")},
        Script{"ZeroByteInALine", std::nullopt, std::string("a\0b\n", 4), talvset_exit::kRefused,
               std::nullopt, "zero byte"},
        // The terminal PC gives a zero byte for a script's character that the PC lacks.
        Script{"CharacterThePcLacks", std::nullopt, std::string("p\0w\n", 4),
               talvset_exit::kRefused, std::nullopt}),
    [](const auto& case_info) { return std::string(case_info.param.label); });

// A PASSWORD.SCR that opens but cannot be read whole, or that holds more than any password, is
// never replaced: nobody could have been asked for the password it holds.
TEST(StandardInputFailureTest, APasswordFileThatCannotBeReadIsNeverReplaced) {
  struct Case {
    const char* what;
    std::function<void(pc::MemoryDrive&)> setup;
  };
  const std::vector<Case> cases = {
      {"a field longer than any password",
       [](pc::MemoryDrive& d) {
         d.AddFile("PASSWORD.SCR", Scrambled(PasswordLine(std::string(300, 'w'))));
       }},
      {"a read that fails",
       [](pc::MemoryDrive& d) {
         d.AddFile("PASSWORD.SCR", Scrambled(PasswordLine("old")));
         d.InjectError(0x3F, pc::dos_error::kAccessDenied, pc::FaultScope().OnFile("PASSWORD.SCR"));
       }},
  };
  for (const Case& c : cases) {
    pc::SimPc sim;
    AddInstallation(sim.drive(), nullptr);
    c.setup(sim.drive());
    const std::string before = sim.drive().Content("PASSWORD.SCR");
    sim.SetStandardInput("new\nnew\n");

    const pc::RunResult result = sim.Run(&TalvsetMain, 60);

    EXPECT_EQ(result.exit_code, talvset_exit::kFileFailure) << c.what;
    EXPECT_THAT(sim.StandardErrorText(),
                ::testing::HasSubstr("PASSWORD.SCR could not be read. Nothing was changed."))
        << c.what;
    EXPECT_EQ(sim.drive().Content("PASSWORD.SCR"), before) << c.what;
  }
}

// A failure before the script's lines are read (the repair's) is told on standard error as
// well, without waiting for a key that no script presses.
TEST(StandardInputFailureTest, RepairThatFailsIsReportedWithoutWaitingForAKey) {
  pc::SimPc sim;
  AddInstallation(sim.drive(), nullptr);
  sim.drive().AddFile("PASSWORD.NEW", Scrambled(PasswordLine("new")));
  sim.drive().InjectError(0x3D, pc::dos_error::kAccessDenied,
                          pc::FaultScope().OnFile("PASSWORD.NEW"));
  sim.SetStandardInput("new\n");

  const pc::RunResult result = sim.Run(&TalvsetMain, 60);

  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, talvset_exit::kFileFailure);
  EXPECT_EQ(sim.StandardErrorText(),
            "The password files could not be checked or repaired.\r\n"
            "Path/File access error while reading PASSWORD.NEW back.\r\n");
  EXPECT_TRUE(sim.drive().Exists("PASSWORD.NEW")) << "left for a repair that can read it";
}

}  // namespace
}  // namespace talv::testing
