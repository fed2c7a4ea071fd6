// TALVSET's repair of what an interrupted change left behind, before it does anything else:
// PASSWORD.SCR whole under its name, and nothing of the change left beside it.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "talvset/talvset.h"
#include "tests/support/companion_test_support.h"

namespace talv::testing {
namespace {

struct Leftovers {
  const char* label;
  std::optional<std::string> current, fresh, old;  // clear texts of .SCR, .NEW, .OLD
  std::optional<std::string> repaired;             // PASSWORD.SCR afterwards
};
void PrintTo(const Leftovers& value, std::ostream* out) {
  *out << value.label;
}

class RepairTest : public ::testing::TestWithParam<Leftovers> {};

TEST_P(RepairTest, PutsAWholeFileInPlaceAndClearsUp) {
  const Leftovers& c = GetParam();
  pc::SimPc sim;
  AddInstallation(sim.drive(), nullptr);
  const auto put = [&](const char* name, const std::optional<std::string>& clear) {
    if (clear) sim.drive().AddFile(name, Scrambled(*clear));
  };
  put("PASSWORD.SCR", c.current);
  put("PASSWORD.NEW", c.fresh);
  put("PASSWORD.OLD", c.old);
  sim.SetStandardInput("");  // a script that gives nothing: the run ends after the repair

  sim.Run(&TalvsetMain, 60);

  if (c.repaired) {
    EXPECT_EQ(ClearText(sim.drive(), "PASSWORD.SCR"), *c.repaired);
  } else {
    EXPECT_FALSE(sim.drive().Exists("PASSWORD.SCR"));
  }
  EXPECT_FALSE(sim.drive().Exists("PASSWORD.NEW"));
  EXPECT_FALSE(sim.drive().Exists("PASSWORD.OLD"));
}

const std::string kOld = PasswordLine("old");
const std::string kNew = PasswordLine("new");

INSTANTIATE_TEST_SUITE_P(
    Interruptions, RepairTest,
    ::testing::Values(
        // Between the two renames: the new file had been checked and decided on.
        Leftovers{"BetweenTheRenames", std::nullopt, kNew, kOld, kNew},
        // A new file cut short is never put in place, however much of it looks right.
        Leftovers{"NewFileWithoutItsClosingQuote", std::nullopt, "\"new\r\n", kOld, kOld},
        Leftovers{"NewFileWithoutItsLineEnd", std::nullopt, "\"new\"", kOld, kOld},
        Leftovers{"NewFileCutInThePassword", std::nullopt, "\"ne", kOld, kOld},
        Leftovers{"EmptyNewFile", std::nullopt, "", kOld, kOld},
        Leftovers{"BeforeTheOldFileWasDeleted", kNew, std::nullopt, kOld, kNew},
        Leftovers{"BeforeTheFirstRename", kOld, kNew, std::nullopt, kOld},
        Leftovers{"FirstPasswordCutShort", std::nullopt, "\"fir", std::nullopt, std::nullopt},
        Leftovers{"FirstPasswordWritten", std::nullopt, kNew, std::nullopt, kNew}),
    [](const auto& case_info) { return std::string(case_info.param.label); });

}  // namespace
}  // namespace talv::testing
