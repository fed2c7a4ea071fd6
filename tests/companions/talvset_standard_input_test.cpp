// TALVSET with its standard input redirected, as scripts run it: lines instead
// of keys.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "companion_test_support.h"
#include "companions/talvset.h"

namespace talv::testing {
namespace {

struct Script {
  const char* label;
  std::optional<std::string> old_password;
  std::string input;
  std::uint8_t exit_code;
  std::optional<std::string> stored;  // the clear text afterwards; none: no PASSWORD.SCR
};
void PrintTo(const Script& value, std::ostream* out) {
  *out << value.label;
}

class StandardInputTest : public ::testing::TestWithParam<Script> {};

TEST_P(StandardInputTest, ReadsTheLinesInsteadOfAsking) {
  const Script& script = GetParam();
  pc::SimPc sim;
  AddInstallation(sim.drive(), script.old_password ? &*script.old_password : nullptr);
  sim.SetStandardInput(script.input);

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
}

const std::string kOld = PasswordLine("old");

INSTANTIATE_TEST_SUITE_P(
    Scripts, StandardInputTest,
    ::testing::Values(
        Script{"FirstPassword", std::nullopt, "demo\n", 0, PasswordLine("demo")},
        Script{"LastLineWithoutLineEnd", std::nullopt, "demo", 0, PasswordLine("demo")},
        Script{"OnlyTheFirstLineCounts", std::nullopt, "demo\r\nmore\r\n", 0, PasswordLine("demo")},
        Script{"CurrentThenNew", "old", "old\nnew\n", 0, PasswordLine("new")},
        Script{"CurrentThenNewCrLf", "old", "old\r\nnew\r\n", 0, PasswordLine("new")},
        Script{"CurrentThenNewCrAlone", "old", "old\rnew", 0, PasswordLine("new")},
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
               kOld},
        // The terminal PC gives a zero byte for a script's character that the PC lacks.
        Script{"CharacterThePcLacks", std::nullopt, std::string("p\0w\n", 4),
               talvset_exit::kRefused, std::nullopt}),
    [](const auto& case_info) { return std::string(case_info.param.label); });

}  // namespace
}  // namespace talv::testing
