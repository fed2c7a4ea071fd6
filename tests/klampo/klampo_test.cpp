// KLAMPO on the simulated PC: its verdict as an exit code, and its screen.
#include "klampo/klampo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "pc/dos_functions.h"
#include "tests/support/companion_test_support.h"

namespace talv::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct Installation {
  const char* label;
  std::vector<const char*> files;   // besides PASSWORD.SCR
  const char* password_clear_text;  // nullptr: no PASSWORD.SCR
  std::uint8_t exit_code;
  const char* verdict;  // what TALVGATE would do, on the screen and for a script
  bool empty_talvgate = false;
  const char* password_file = "PASSWORD.SCR";  // where the password stands
};
void PrintTo(const Installation& value, std::ostream* out) {
  *out << value.label;
}

class KlampoVerdictTest : public ::testing::TestWithParam<Installation> {};

// The verdict is what TALVGATE itself would do with the installation.
TEST_P(KlampoVerdictTest, SaysWhatTheLockWouldDo) {
  const Installation& c = GetParam();
  for (bool script : {false, true}) {
    SCOPED_TRACE(script ? "from a script" : "at the console");
    pc::SimPc sim;
    for (const char* name : c.files) sim.drive().AddFile(name, "MZ");
    if (c.empty_talvgate) sim.drive().AddFile("TALVGATE.EXE", "");
    if (c.password_clear_text != nullptr) {
      sim.drive().AddFile(c.password_file, Scrambled(c.password_clear_text));
    }
    auto screen = std::make_shared<pc::TextScreen>();
    sim.At(1.0, [screen](pc::SimPc& machine) { *screen = machine.Screen(); });
    if (script) {
      sim.SetStandardInput("");
    } else {
      KeyScript(sim, 2.0).AnyKey();
    }

    const pc::RunResult result = sim.Run(&KlampoMain, 60);

    EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
    EXPECT_EQ(result.exit_code, c.exit_code);
    if (script) {
      // The screen is gone at once; the verdict stays on the script's output.
      const std::string& out =
          c.exit_code == 0 ? sim.StandardOutputText() : sim.StandardErrorText();
      EXPECT_EQ(out, std::string(c.verdict) + "\r\n");
    } else {
      EXPECT_THAT(screen->Text(18), HasSubstr(c.verdict));
      EXPECT_EQ(sim.StandardOutputText() + sim.StandardErrorText(), "");
    }
  }
}

const std::vector<const char*> kAll = {"TALVGATE.EXE", "TALVSET.EXE", "KLAMPO.EXE", "TALVSHOW.EXE",
                                       "TALVSHOW.PCL"};

// An opening quote and more than any password can hold.
const std::string kFieldTooLong = [] {
  std::string field(301, 'x');
  field.front() = '"';
  return field;
}();

INSTANTIATE_TEST_SUITE_P(
    Installations, KlampoVerdictTest,
    ::testing::Values(
        Installation{"Complete", kAll, "\"pw\"\r\n", 0, "TALVGATE will lock this PC."},
        // The title program's files are not among those that the lock requires.
        Installation{"WithoutTitleProgram",
                     {"TALVGATE.EXE", "TALVSET.EXE", "KLAMPO.EXE"},
                     "\"pw\"\r\n",
                     0,
                     "TALVGATE will lock this PC."},
        Installation{"WithoutTalvgate",
                     {"TALVSET.EXE", "KLAMPO.EXE"},
                     "\"pw\"\r\n",
                     1,
                     "TALVGATE.EXE is missing: it cannot lock."},
        // No PC can start an empty program file; a shell runs it as an empty script, which
        // ends well, and a login would go on unlocked.
        Installation{"EmptyTalvgate", kAll, "\"pw\"\r\n", 1,
                     "TALVGATE.EXE is empty: it cannot lock.", true},
        Installation{"WithoutKlampo",
                     {"TALVGATE.EXE", "TALVSET.EXE"},
                     "\"pw\"\r\n",
                     1,
                     "TALVGATE shows its missing-files notice."},
        Installation{"WithoutTalvset",
                     {"TALVGATE.EXE", "KLAMPO.EXE"},
                     "\"pw\"\r\n",
                     1,
                     "TALVGATE shows its missing-files notice."},
        Installation{"WithoutPasswordFile", kAll, nullptr, 1,
                     "TALVGATE shows its missing-files notice."},
        // Between TALVSET's two renames: the new file stands whole beside no PASSWORD.SCR.
        Installation{"ChangeUnderWay", kAll, "\"pw\"\r\n", 0, "TALVGATE will lock this PC.", false,
                     "PASSWORD.NEW"},
        Installation{"PasswordRemoved", kAll, "\"\"\r\n", 1,
                     "No password is set: TALVGATE ends at once."},
        Installation{"EmptyPasswordFile", kAll, "", 1, "TALVGATE stops: Input past end of file."},
        Installation{"FieldTooLong", kAll, kFieldTooLong.c_str(), 1,
                     "TALVGATE stops: String too long."}),
    [](const auto& case_info) { return std::string(case_info.param.label); });

// A directory that DOS cannot search is no missing file: the check says so, and that the lock
// would not lock.
TEST(KlampoVerdictTest, ADirectoryThatCannotBeSearchedIsNotMissing) {
  pc::SimPc sim;
  for (const char* name : kAll) sim.drive().AddFile(name, "MZ");
  sim.drive().AddFile("PASSWORD.SCR", Scrambled("\"pw\"\r\n"));
  sim.drive().InjectError(pc::dos_function::kFindFirst, pc::dos_error::kAccessDenied);
  auto screen = std::make_shared<pc::TextScreen>();
  sim.At(1.0, [screen](pc::SimPc& machine) { *screen = machine.Screen(); });
  KeyScript(sim, 2.0).AnyKey();
  const pc::RunResult result = sim.Run(&KlampoMain, 60);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_THAT(screen->Text(18), HasSubstr("TALVGATE stops: Path/File access error."));
  EXPECT_THAT(screen->ToUtf8(), HasSubstr("cannot be looked for"));
  EXPECT_THAT(screen->ToUtf8(), Not(HasSubstr("missing")));
}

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

}  // namespace
}  // namespace talv::testing
