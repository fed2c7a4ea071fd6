// TALVSET when DOS fails while it changes the password: it says what failed,
// stops, ends with a non-zero exit code, and the old file stays in place whole.
// No DOS prompt ever appears.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "talvset/talvset.h"
#include "tests/support/companion_test_support.h"

namespace talv::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct Fault {
  const char* label;
  std::function<void(pc::MemoryDrive&)> inject;
  const char* line;  // what the notice says failed
};
void PrintTo(const Fault& value, std::ostream* out) {
  *out << value.label;
}

class TalvsetFailureTest : public ::testing::TestWithParam<Fault> {};

TEST_P(TalvsetFailureTest, SaysWhatFailedAndKeepsTheOldFile) {
  pc::SimPc sim;
  const std::string old = "old";
  AddInstallation(sim.drive(), &old);
  KeyScript keys(sim);
  keys.Entry("old").Entry("new").Entry("new");
  auto notice = std::make_shared<std::string>();
  auto open_files = std::make_shared<int>(-1);
  auto guarded = std::make_shared<bool>(true);
  sim.At(keys.AfterLast(), [notice, open_files, guarded](pc::SimPc& machine) {
    *notice = machine.Screen().ToUtf8();
    *open_files = machine.OpenFiles() - machine.drive().OpenCount("PASSWORD.LCK");
    *guarded = machine.FileOperationGuarded();
  });
  keys.AnyKey();
  // Only the change meets the fault: the start has read PASSWORD.SCR by the
  // time the keys come.
  sim.At(0.1, [](pc::SimPc& machine) { GetParam().inject(machine.drive()); });

  const pc::RunResult result = sim.Run(&TalvsetMain, 600);

  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, talvset_exit::kFileFailure);
  EXPECT_EQ(ClearText(sim.drive(), "PASSWORD.SCR"), PasswordLine("old"));
  // A failed change takes back what it wrote, and holds no file open while the notice waits
  // but its guard, which stays until the end.
  EXPECT_FALSE(sim.drive().Exists("PASSWORD.NEW"));
  EXPECT_FALSE(sim.drive().Exists("PASSWORD.OLD"));
  EXPECT_EQ(*open_files, 0);
  // Its notice waits for a key, and nothing holds back what ends programs meanwhile.
  EXPECT_FALSE(*guarded);
  EXPECT_FALSE(sim.CriticalPromptShown());
  EXPECT_THAT(*notice, HasSubstr("The password was not changed."));
  EXPECT_THAT(*notice, HasSubstr(GetParam().line));
  EXPECT_THAT(*notice, Not(HasSubstr("PASSWORD CHANGED")));
}

constexpr std::uint8_t kCreate = 0x3C, kWrite = 0x40, kRead = 0x3F, kRename = 0x56, kCommit = 0x68;

INSTANTIATE_TEST_SUITE_P(
    Faults, TalvsetFailureTest,
    ::testing::Values(
        Fault{"WriteProtectedOnCreate",
              [](pc::MemoryDrive& d) {
                d.InjectCritical(kCreate, pc::critical_error::kWriteProtected);
              },
              "Permission denied while creating PASSWORD.NEW."},
        // A DOS that says so itself, with no critical error (as DOSBox does).
        Fault{"WriteProtectedSaidByDos",
              [](pc::MemoryDrive& d) { d.InjectError(kCreate, pc::dos_error::kWriteProtected); },
              "Permission denied while creating PASSWORD.NEW."},
        // DOS tells a full disk by a short write.
        Fault{"DiskFull", [](pc::MemoryDrive& d) { d.SetFreeSpace(3); },
              "Disk full while writing PASSWORD.NEW."},
        Fault{"WriteRefused",
              [](pc::MemoryDrive& d) { d.InjectError(kWrite, pc::dos_error::kAccessDenied); },
              "Path/File access error while writing PASSWORD.NEW."},
        Fault{"NotReadyOnCommit",
              [](pc::MemoryDrive& d) {
                d.InjectCritical(kCommit, pc::critical_error::kDriveNotReady);
              },
              "Disk not ready while writing PASSWORD.NEW."},
        Fault{"ReadBackFails",
              [](pc::MemoryDrive& d) {
                d.InjectError(kRead, pc::dos_error::kAccessDenied,
                              pc::FaultScope().OnFile("PASSWORD.NEW"));
              },
              "while reading PASSWORD.NEW back."},
        Fault{"OldFileCannotBeSetAside",
              [](pc::MemoryDrive& d) { d.InjectError(kRename, pc::dos_error::kAccessDenied); },
              "while renaming PASSWORD.SCR to PASSWORD.OLD."},
        // The old file has been set aside: it goes back under its name at once.
        Fault{"NewFileCannotBePutInPlace",
              [](pc::MemoryDrive& d) {
                d.InjectError(kRename, pc::dos_error::kAccessDenied,
                              pc::FaultScope().After(1).Times(1));
              },
              "while renaming PASSWORD.NEW to PASSWORD.SCR."}),
    [](const auto& case_info) { return std::string(case_info.param.label); });

// When the new file cannot be put in place and the old one cannot go back either, the notice
// names the first failure, and the next start's repair has both files to choose from.
TEST(TalvsetFailureTest, BothRenamesFailingNameTheFirstFailure) {
  pc::SimPc sim;
  const std::string old = "old";
  AddInstallation(sim.drive(), &old);
  KeyScript keys(sim);
  keys.Entry("old").Entry("new").Entry("new");
  auto notice = std::make_shared<std::string>();
  sim.At(keys.AfterLast(), [notice](pc::SimPc& machine) { *notice = machine.Screen().ToUtf8(); });
  keys.AnyKey();
  sim.At(0.1, [](pc::SimPc& machine) {
    machine.drive().InjectError(kRename, pc::dos_error::kAccessDenied,
                                pc::FaultScope().After(1).Times(1));
    // A fault counts only the calls that no other fault struck: this one strikes the undo.
    machine.drive().InjectCritical(kRename, pc::critical_error::kDriveNotReady,
                                   pc::FaultScope().After(1).Times(1));
  });

  const pc::RunResult result = sim.Run(&TalvsetMain, 600);

  EXPECT_EQ(result.exit_code, talvset_exit::kFileFailure);
  EXPECT_THAT(*notice, HasSubstr("Path/File access error while renaming PASSWORD.NEW to "
                                 "PASSWORD.SCR."));
  EXPECT_THAT(*notice, Not(HasSubstr("Disk not ready")));
  EXPECT_THAT(*notice, HasSubstr("PASSWORD.SCR is missing: run TALVSET again to repair it."));
  EXPECT_EQ(ClearText(sim.drive(), "PASSWORD.OLD"), PasswordLine("old"));
  EXPECT_EQ(ClearText(sim.drive(), "PASSWORD.NEW"), PasswordLine("new"));
}

}  // namespace
}  // namespace talv::testing
