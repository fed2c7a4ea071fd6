// TALVSET while another TALVSET is at work in the same directory: it refuses and changes
// nothing, and above all does not repair the other's change in progress as if it were left
// over. The other TALVSET is a test that holds PASSWORD.LCK open on the drive, shut to others,
// as that TALVSET's DOS would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "talvset/talvset.h"
#include "tests/support/companion_test_support.h"

namespace talv::testing {
namespace {

using ::testing::HasSubstr;

constexpr std::uint8_t kCreate = 0x3C, kDelete = 0x41, kRename = 0x56;
constexpr const char* kBusyReport =
    "Another TALVSET is at work here. Nothing was changed.\r\n"
    "Let it finish, then run TALVSET again.\r\n";

const std::string kOld = PasswordLine("old");
const std::string kNew = PasswordLine("new");

// The other TALVSET's change at one of its moments: the clear texts of .SCR, .NEW and .OLD.
struct ChangeInProgress {
  const char* label;
  std::optional<std::string> current, fresh, old;
};
void PrintTo(const ChangeInProgress& value, std::ostream* out) {
  *out << value.label;
}

std::map<std::string, std::string> PasswordFiles(const pc::MemoryDrive& drive) {
  std::map<std::string, std::string> files;
  for (const char* name : {"PASSWORD.SCR", "PASSWORD.NEW", "PASSWORD.OLD"}) {
    if (drive.Exists(name)) files[name] = drive.Content(name);
  }
  return files;
}

class BesideAnother : public ::testing::TestWithParam<ChangeInProgress> {
 protected:
  BesideAnother() {
    AddInstallation(sim_.drive(), nullptr);
    const ChangeInProgress& c = GetParam();
    for (const auto& [name, clear] : {std::pair{"PASSWORD.SCR", c.current},
                                      {"PASSWORD.NEW", c.fresh},
                                      {"PASSWORD.OLD", c.old}}) {
      if (clear) sim_.drive().AddFile(name, Scrambled(*clear));
    }
    sim_.drive().AddFile("PASSWORD.LCK", "");
    EXPECT_TRUE(
        sim_.drive().Open("PASSWORD.LCK", pc::Access::kRead, pc::Sharing::kDenyAll, other_).ok());
  }

  pc::SimPc sim_;
  pc::FileId other_ = 0;
};

TEST_P(BesideAnother, RefusesAndLeavesTheOthersChangeAlone) {
  const auto before = PasswordFiles(sim_.drive());
  sim_.SetStandardInput("old\nmine\n");

  const pc::RunResult result = sim_.Run(&TalvsetMain, 60);

  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, talvset_exit::kBusy);
  EXPECT_EQ(sim_.StandardErrorText(), kBusyReport);
  EXPECT_EQ(sim_.StandardOutputText(), "");
  EXPECT_EQ(PasswordFiles(sim_.drive()), before);
  EXPECT_EQ(sim_.drive().CallCount(kCreate) + sim_.drive().CallCount(kRename) +
                sim_.drive().CallCount(kDelete),
            0);
  EXPECT_EQ(sim_.StandardInputBytesRead(), 0u) << "no password was asked for";
}

// Once the other has gone without finishing (a power failure, SIGKILL), what it left is a
// leftover, and the next TALVSET repairs it.
TEST_P(BesideAnother, RepairsWhatTheOtherLeftOnceItHasGone) {
  ASSERT_TRUE(sim_.drive().Close(other_, std::nullopt).ok());
  sim_.SetStandardInput("");

  sim_.Run(&TalvsetMain, 60);

  EXPECT_FALSE(sim_.drive().Exists("PASSWORD.NEW"));
  EXPECT_FALSE(sim_.drive().Exists("PASSWORD.OLD"));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, BesideAnother,
    ::testing::Values(ChangeInProgress{"WritingItsNewFile", kOld, "\"ne", std::nullopt},
                      ChangeInProgress{"BetweenItsRenames", std::nullopt, kNew, kOld},
                      ChangeInProgress{"BeforeDeletingTheOldFile", kNew, std::nullopt, kOld},
                      ChangeInProgress{"WritingAFirstPassword", std::nullopt, "\"", std::nullopt}),
    [](const auto& case_info) { return std::string(case_info.param.label); });

TEST(TalvsetGuardTest, AtTheConsoleTheRefusalWaitsForAKey) {
  pc::SimPc sim;
  const std::string old = "old";
  AddInstallation(sim.drive(), &old);
  sim.drive().AddFile("PASSWORD.LCK", "");
  sim.drive().SetInUse("PASSWORD.LCK");  // another program's sharing, without our drive's help
  auto notice = std::make_shared<std::string>();
  KeyScript keys(sim);
  sim.At(keys.AfterLast(), [notice](pc::SimPc& machine) { *notice = machine.Screen().ToUtf8(); });
  keys.AnyKey();

  const pc::RunResult result = sim.Run(&TalvsetMain, 600);

  EXPECT_EQ(result.exit_code, talvset_exit::kBusy);
  EXPECT_THAT(*notice, HasSubstr("Another TALVSET is at work here. Nothing was changed."));
  EXPECT_THAT(*notice, HasSubstr("Let it finish, then run TALVSET again."));
  EXPECT_EQ(ClearText(sim.drive(), "PASSWORD.SCR"), kOld);
}

// The other's hold is a sharing mode, or a lock of a region (DOS's lock violation behind the
// access denied): either is another at work, never a failure of the files.
TEST(TalvsetGuardTest, ASharingOrALockOfTheGuardFileIsAnotherAtWork) {
  for (const bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "locked" : "in use");
    pc::SimPc sim;
    const std::string old = "old";
    AddInstallation(sim.drive(), &old);
    sim.drive().AddFile("PASSWORD.LCK", "");
    if (locked) {
      sim.drive().SetLocked("PASSWORD.LCK");
    } else {
      sim.drive().SetInUse("PASSWORD.LCK");
    }
    sim.SetStandardInput("old\nnew\n");

    const pc::RunResult result = sim.Run(&TalvsetMain, 60);

    EXPECT_EQ(result.exit_code, talvset_exit::kBusy);
    EXPECT_EQ(sim.StandardErrorText(), kBusyReport);
    EXPECT_EQ(ClearText(sim.drive(), "PASSWORD.SCR"), kOld);
  }
}

// From before the repair to its end, whatever way it ends, a TALVSET shuts every other opening
// out (reading and writing alike: it holds the file with deny-all); the guard file is made by
// the first run, hidden, and kept.
TEST(TalvsetGuardTest, HoldsTheGuardForItsWholeRun) {
  for (const bool guard_file_there : {false, true}) {
    SCOPED_TRACE(guard_file_there ? "guard file there" : "no guard file yet");
    pc::SimPc sim;
    const std::string old = "old";
    AddInstallation(sim.drive(), &old);
    if (guard_file_there) sim.drive().AddFile("PASSWORD.LCK", "");
    std::vector<std::uint16_t> other_tries;
    const auto try_guard = [&other_tries](pc::SimPc& machine) {
      for (const pc::Access access : {pc::Access::kRead, pc::Access::kWrite}) {
        pc::FileId id = 0;
        const pc::DriveStatus status =
            machine.drive().Open("PASSWORD.LCK", access, pc::Sharing::kDenyNone, id);
        other_tries.push_back(status.ok() ? 0 : status.extended);
        if (status.ok()) (void)machine.drive().Close(id, std::nullopt);
      }
    };
    KeyScript keys(sim);
    sim.At(0.5, try_guard);  // asking for the current password
    keys.Entry("old").Entry("new").Entry("new");
    sim.At(keys.AfterLast(), try_guard);  // the confirmation

    const pc::RunResult result = sim.Run(&TalvsetMain, 600);

    EXPECT_EQ(result.exit_code, talvset_exit::kDone);
    EXPECT_EQ(other_tries, std::vector<std::uint16_t>(4, pc::dos_error::kSharingViolation));
    EXPECT_TRUE(sim.drive().Exists("PASSWORD.LCK"));
    EXPECT_TRUE(sim.drive().Attributes("PASSWORD.LCK") & pc::attr::kHidden);
    EXPECT_EQ(sim.drive().OpenCount(), 0) << "DOS closed it at the end";
    const auto& calls = sim.drive().Calls();
    const auto made = std::count_if(calls.begin(), calls.end(), [](const auto& call) {
      return call.function == kCreate && call.name == "PASSWORD.LCK";
    });
    EXPECT_EQ(made, guard_file_there ? 0 : 1);
  }
}

// Both found it missing and both make it: the other made it first and holds it, and this one's
// creation is refused. It is another at work, not a failure of the files.
TEST(TalvsetGuardTest, GuardFileMadeByAnotherMeanwhileIsAnotherAtWork) {
  pc::SimPc sim;
  const std::string old = "old";
  AddInstallation(sim.drive(), &old);
  sim.drive().AddFile("PASSWORD.LCK", "");
  pc::FileId other = 0;
  ASSERT_TRUE(
      sim.drive().Open("PASSWORD.LCK", pc::Access::kRead, pc::Sharing::kDenyAll, other).ok());
  sim.drive().InjectError(0x3D, pc::dos_error::kFileNotFound,
                          pc::FaultScope().OnFile("PASSWORD.LCK").Times(1));
  sim.SetStandardInput("old\nnew\n");

  const pc::RunResult result = sim.Run(&TalvsetMain, 60);

  EXPECT_EQ(result.exit_code, talvset_exit::kBusy) << sim.StandardErrorText();
  EXPECT_EQ(sim.StandardErrorText(), kBusyReport);
  EXPECT_EQ(ClearText(sim.drive(), "PASSWORD.SCR"), kOld);
}

TEST(TalvsetGuardTest, GuardFileThatCannotBeMadeIsAFileFailure) {
  pc::SimPc sim;
  const std::string old = "old";
  AddInstallation(sim.drive(), &old);
  sim.drive().InjectError(kCreate, pc::dos_error::kAccessDenied,
                          pc::FaultScope().OnFile("PASSWORD.LCK"));
  sim.SetStandardInput("old\nnew\n");

  const pc::RunResult result = sim.Run(&TalvsetMain, 60);

  EXPECT_EQ(result.exit_code, talvset_exit::kFileFailure);
  EXPECT_THAT(sim.StandardErrorText(), HasSubstr("while creating PASSWORD.LCK."));
  EXPECT_EQ(ClearText(sim.drive(), "PASSWORD.SCR"), kOld);
}

}  // namespace
}  // namespace talv::testing
