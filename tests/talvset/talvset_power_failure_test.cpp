// A power failure at every DOS call of a whole TALVSET run, and again at every
// DOS call of the repair that the next run makes: PASSWORD.SCR must hold the
// old or the new password whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "talvset/talvset.h"
#include "tests/support/companion_test_support.h"

namespace talv::testing {
namespace {

using ::testing::AnyOf;
using ::testing::Eq;

constexpr const char* kOld = "old secret";
constexpr const char* kNew = "new secret";

struct Start {
  const char* label;
  std::optional<std::string> old_password;  // none: the first password is being set
};
void PrintTo(const Start& value, std::ostream* out) {
  *out << value.label;
}

class PowerFailureTest : public ::testing::TestWithParam<Start> {
 protected:
  // A machine whose drive is the given one (or a fresh installation), with the
  // keys of a whole change typed.
  static void Prepare(pc::SimPc& sim, pc::MemoryDrive* disk) {
    if (disk != nullptr) {
      CopyFiles(*disk, sim.drive());
    } else {
      const auto& old = GetParam().old_password;
      AddInstallation(sim.drive(), old ? &*old : nullptr);
    }
    KeyScript keys(sim);
    if (GetParam().old_password) keys.Entry(*GetParam().old_password);
    keys.Entry(kNew).Entry(kNew);
  }

  // PASSWORD.SCR as the lock would find it: the clear text, or nothing.
  static std::optional<std::string> Stored(pc::MemoryDrive& drive) {
    if (!drive.Exists("PASSWORD.SCR")) return std::nullopt;
    return ClearText(drive, "PASSWORD.SCR");
  }

  // What may stand under the name: the old file or the new one, whole. Without
  // an old password, "no file" is the old state.
  static void ExpectOldOrNew(const std::optional<std::string>& stored, const std::string& when) {
    const std::optional<std::string> old =
        GetParam().old_password ? std::optional(PasswordLine(*GetParam().old_password))
                                : std::nullopt;
    EXPECT_THAT(stored, AnyOf(Eq(old), Eq(std::optional(PasswordLine(kNew))))) << when;
  }

  // The next start of TALVSET repairs first; stopped when it waits for keys.
  static void Repair(pc::MemoryDrive& disk, pc::MemoryDrive& into, int power_fails_at) {
    pc::SimPc sim;
    CopyFiles(disk, sim.drive());
    if (power_fails_at > 0) sim.drive().FailPowerAtCall(power_fails_at);
    sim.Run(&TalvsetMain, 30);
    CopyFiles(sim.drive(), into);
  }
};

TEST_P(PowerFailureTest, LeavesTheOldOrTheNewFileWholeAtEveryCall) {
  pc::SimPc clean;
  Prepare(clean, nullptr);
  ASSERT_EQ(clean.Run(&TalvsetMain, 600).exit_code, 0);
  const int calls = static_cast<int>(clean.drive().Calls().size());
  ASSERT_GT(calls, 10);
  // The change runs from the creation of PASSWORD.NEW to the last rename or delete.
  int change_begins = 0, change_ends = 0;
  for (int n = 1; n <= calls; ++n) {
    const std::uint8_t function = clean.drive().Calls()[n - 1].function;
    const bool creates_new =
        function == 0x3C && clean.drive().Calls()[n - 1].name == "PASSWORD.NEW";
    if (creates_new && change_begins == 0) change_begins = n;
    if (function == 0x56 || function == 0x41) change_ends = n;
  }
  ASSERT_GT(change_ends, change_begins);

  int name_missing = 0;
  for (int n = 1; n <= calls; ++n) {
    const std::string when = "power failure at DOS call " + std::to_string(n);
    pc::SimPc sim;
    Prepare(sim, nullptr);
    sim.drive().FailPowerAtCall(n);
    const pc::RunResult result = sim.Run(&TalvsetMain, 600);
    ASSERT_EQ(result.kind, pc::RunResult::Kind::kPowerLost) << when;
    // The whole change is one guarded file operation: nothing that ends programs (a signal on
    // the terminal PC) may cut it between two of its calls.
    if (n >= change_begins && n <= change_ends) {
      EXPECT_TRUE(sim.FileOperationGuarded()) << when;
    }

    // Right after the failure the name may be free for one call only, with the
    // new file whole beside it.
    const std::optional<std::string> stored = Stored(sim.drive());
    if (!stored && GetParam().old_password) {
      ++name_missing;
      EXPECT_EQ(ClearText(sim.drive(), "PASSWORD.NEW"), PasswordLine(kNew)) << when;
    } else {
      ExpectOldOrNew(stored, when);
    }

    pc::MemoryDrive repaired;
    Repair(sim.drive(), repaired, 0);
    ExpectOldOrNew(Stored(repaired), when + ", after the repair");
    if (GetParam().old_password) {
      EXPECT_TRUE(repaired.Exists("PASSWORD.SCR")) << when;
    }
    EXPECT_FALSE(repaired.Exists("PASSWORD.NEW")) << when;
    EXPECT_FALSE(repaired.Exists("PASSWORD.OLD")) << when;

    // The repair itself cut short at each of its calls, then run again; only a
    // disk with something to repair has a repair to cut short.
    const bool leftovers = !sim.drive().Exists("PASSWORD.SCR") ||
                           sim.drive().Exists("PASSWORD.NEW") || sim.drive().Exists("PASSWORD.OLD");
    if (!leftovers) continue;
    pc::SimPc count;
    CopyFiles(sim.drive(), count.drive());
    count.Run(&TalvsetMain, 30);
    const int repair_calls = static_cast<int>(count.drive().Calls().size());
    for (int m = 1; m <= repair_calls; ++m) {
      const std::string again = when + ", then at call " + std::to_string(m) + " of the repair";
      pc::MemoryDrive cut;
      Repair(sim.drive(), cut, m);
      pc::MemoryDrive final_state;
      Repair(cut, final_state, 0);
      ExpectOldOrNew(Stored(final_state), again);
      if (GetParam().old_password) {
        EXPECT_TRUE(final_state.Exists("PASSWORD.SCR")) << again;
      }
    }
  }
  if (GetParam().old_password) {
    EXPECT_LE(name_missing, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Starts, PowerFailureTest,
                         ::testing::Values(Start{"Change", std::string(kOld)},
                                           Start{"FirstPassword", std::nullopt}),
                         [](const auto& case_info) { return std::string(case_info.param.label); });

}  // namespace
}  // namespace talv::testing
