// TALVSET when DOS fails while it changes the password: it says what failed,
// stops, ends with a non-zero exit code, and the old file stays in place whole.
// No DOS prompt ever appears.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "companion_test_support.h"
#include "companions/talvset.h"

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
  sim.At(keys.AfterLast(), [notice](pc::SimPc& machine) { *notice = machine.Screen().ToUtf8(); });
  keys.AnyKey();
  // Only the change meets the fault: the start has read PASSWORD.SCR by the
  // time the keys come.
  sim.At(0.1, [](pc::SimPc& machine) { GetParam().inject(machine.drive()); });

  const pc::RunResult result = sim.Run(&TalvsetMain, 600);

  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, talvset_exit::kFileFailure);
  EXPECT_EQ(ClearText(sim.drive(), "PASSWORD.SCR"), PasswordLine("old"));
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

}  // namespace
}  // namespace talv::testing
