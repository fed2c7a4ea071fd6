// TALVSET at the console of the simulated PC: the flows a user goes through,
// and what they leave in PASSWORD.SCR.
#include "talvset/talvset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "talvgate/talvgate.h"
#include "tests/support/companion_test_support.h"

namespace talv::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::uint8_t kCreate = 0x3C, kDelete = 0x41, kRename = 0x56;

class TalvsetTest : public ::testing::Test {
 protected:
  void Install(std::optional<std::string> password) {
    AddInstallation(sim_.drive(), password ? &*password : nullptr);
  }
  pc::RunResult Run(double limit = 600) { return sim_.Run(&TalvsetMain, limit); }
  // The screen as it is at a moment of the run.
  std::shared_ptr<std::string> ScreenAt(double at) {
    auto screen = std::make_shared<std::string>();
    sim_.At(at, [screen](pc::SimPc& sim) { *screen = sim.Screen().ToUtf8(); });
    return screen;
  }
  // What the program shows right after the keys typed so far.
  std::shared_ptr<std::string> ScreenNow() { return ScreenAt(keys_.AfterLast()); }
  // Nothing made, renamed or deleted but the guard file, which the first run makes.
  bool NothingWritten() {
    const auto& calls = drive().Calls();
    return std::none_of(calls.begin(), calls.end(), [](const pc::MemoryDrive::CallRecord& call) {
      const bool writes =
          call.function == kCreate || call.function == kRename || call.function == kDelete;
      return writes && call.name != "PASSWORD.LCK";
    });
  }
  pc::MemoryDrive& drive() { return sim_.drive(); }

  pc::SimPc sim_;
  KeyScript keys_{sim_};
};

TEST_F(TalvsetTest, FirstPasswordIsStoredAndNothingElseIsLeft) {
  Install(std::nullopt);
  keys_.Entry("Secret").Entry("Secret");
  auto confirmation = ScreenNow();

  const pc::RunResult result = Run();

  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(ClearText(drive(), "PASSWORD.SCR"), PasswordLine("Secret"));
  EXPECT_THAT(FileNames(drive()), Not(Contains("PASSWORD.NEW")));
  EXPECT_THAT(FileNames(drive()), Not(Contains("PASSWORD.OLD")));
  EXPECT_EQ(drive().Attributes("PASSWORD.SCR") & pc::attr::kReadOnly, 0);
  EXPECT_THAT(*confirmation, HasSubstr("PASSWORD SET."));
}

TEST_F(TalvsetTest, EmptyFirstPasswordSetsNoneAndSaysSo) {
  Install(std::nullopt);
  auto asking = ScreenAt(0.5);
  keys_.Entry("").Entry("");
  auto confirmation = ScreenNow();

  const pc::RunResult result = Run();

  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(ClearText(drive(), "PASSWORD.SCR"), "\"\"\r\n");
  // Nothing was there to remove.
  EXPECT_THAT(*asking, HasSubstr("ENTER alone sets no password."));
  EXPECT_THAT(*confirmation, HasSubstr("NO PASSWORD SET."));
  EXPECT_THAT(*confirmation, Not(HasSubstr("REMOVED")));
}

TEST_F(TalvsetTest, RightCurrentPasswordAllowsTheChange) {
  Install("old pass");
  // Only a file operation may hold the critical-error guard: the terminal PC holds back
  // signals while it stands. None while a password is asked for; from the change on, to the
  // end that reports it, the guard stands.
  std::vector<bool> guarded;
  const auto look = [&](pc::SimPc& sim) { guarded.push_back(sim.FileOperationGuarded()); };
  sim_.At(0.5, look);
  keys_.Entry("old pass").Entry("new, pass ").Entry("new, pass ");
  sim_.At(keys_.AfterLast(), look);
  auto confirmation = ScreenNow();

  const pc::RunResult result = Run();

  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(ClearText(drive(), "PASSWORD.SCR"), PasswordLine("new, pass "));
  EXPECT_THAT(FileNames(drive()), Not(Contains("PASSWORD.OLD")));
  EXPECT_THAT(*confirmation, HasSubstr("PASSWORD CHANGED."));
  EXPECT_EQ(guarded, std::vector<bool>({false, true}));
}

TEST_F(TalvsetTest, ThreeWrongCurrentPasswordsEndWithoutChangingAnything) {
  Install("Secret");
  const std::string before = drive().Content("PASSWORD.SCR");
  const pc::FileStamp stamp = drive().Stamp("PASSWORD.SCR");
  keys_.Entry("secret");
  auto first_denial = ScreenNow();
  keys_.AnyKey().Entry("Secret ").AnyKey().Entry(" Secret");
  auto last_screen = ScreenNow();
  keys_.AnyKey();

  const pc::RunResult result = Run();

  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, talvset_exit::kWrongPassword);
  EXPECT_EQ(drive().Content("PASSWORD.SCR"), before);
  EXPECT_EQ(drive().Stamp("PASSWORD.SCR"), stamp);
  EXPECT_TRUE(NothingWritten());
  EXPECT_THAT(*first_denial, HasSubstr("Wrong password!  Please recheck it"));
  EXPECT_THAT(*last_screen, HasSubstr("Wrong password. Nothing was changed."));
}

TEST_F(TalvsetTest, TwoWrongAnswersStillLeaveTheThirdTry) {
  Install("Secret");
  keys_.Entry("x").AnyKey().Entry("y").AnyKey().Entry("Secret").Entry("next").Entry("next");

  const pc::RunResult result = Run();

  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(ClearText(drive(), "PASSWORD.SCR"), PasswordLine("next"));
}

TEST_F(TalvsetTest, MismatchedRepeatAsksForBothAgain) {
  Install(std::nullopt);
  keys_.Entry("first").Entry("frist");
  auto mismatch = ScreenNow();
  keys_.AnyKey().Entry("second").Entry("second");

  const pc::RunResult result = Run();

  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(ClearText(drive(), "PASSWORD.SCR"), PasswordLine("second"));
  EXPECT_THAT(*mismatch, HasSubstr("The two entries differ."));
}

struct Refusal {
  const char* label;
  std::vector<pc::Key> keys;  // ENTER follows
  const char* message;
};
void PrintTo(const Refusal& value, std::ostream* out) {
  *out << value.label;
}

class TalvsetRefusalTest : public TalvsetTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(TalvsetRefusalTest, IsExplainedAndTheNewPasswordAskedAgain) {
  Install(std::nullopt);
  for (pc::Key key : GetParam().keys) keys_.Press(key);
  keys_.Press(pc::keys::kEnter);
  auto refusal = ScreenNow();
  keys_.AnyKey().Entry("plain").Entry("plain");

  const pc::RunResult result = Run();

  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(ClearText(drive(), "PASSWORD.SCR"), PasswordLine("plain"));
  EXPECT_THAT(*refusal, HasSubstr(GetParam().message));
}

const pc::Key kA = *pc::KeyForAscii('a');
const pc::Key kQuote = *pc::KeyForAscii('"');

INSTANTIATE_TEST_SUITE_P(
    Unstorable, TalvsetRefusalTest,
    ::testing::Values(
        // A quote would end the stored field early.
        Refusal{"DoubleQuote", {kA, kQuote, kA}, "A password cannot hold a double quote (\")."},
        Refusal{"OnlyAQuote", {kQuote}, "A password cannot hold a double quote"},
        // A key without a character gives a zero byte, which the reader passes
        // over.
        Refusal{"FunctionKey", {kA, pc::keys::kF1}, "Function, cursor and editing keys"},
        Refusal{"CursorKey", {pc::keys::kLeft}, "Function, cursor and editing keys"},
        // Cut short, it would not be the password typed at the lock, which counts every key.
        Refusal{"LongerThanTheField", std::vector<pc::Key>(77, kA),
                "A password can have at most 76 characters."}),
    [](const auto& case_info) { return std::string(case_info.param.label); });

TEST_F(TalvsetTest, PasswordAsLongAsTheFieldIsStoredWholeAndOpensTheLock) {
  Install(std::nullopt);
  const std::string longest(76, 'k');
  keys_.Entry(longest).Entry(longest);

  const pc::RunResult result = Run();

  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(ClearText(drive(), "PASSWORD.SCR"), PasswordLine(longest));

  pc::SimPc lock;
  CopyFiles(drive(), lock.drive());
  KeyScript(lock, 0.5).AnyKey().Pause(5).Entry(longest);
  const pc::RunResult opened = lock.Run(&TalvgateMain, 120);
  EXPECT_EQ(opened.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(opened.exit_code, 0);
}

TEST_F(TalvsetTest, EmptyPasswordRemovesTheLockAndTalvgateEndsAtOnce) {
  Install("Secret");
  keys_.Entry("Secret").Entry("").Entry("");
  auto confirmation = ScreenNow();

  const pc::RunResult result = Run();

  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(ClearText(drive(), "PASSWORD.SCR"), "\"\"\r\n");
  EXPECT_THAT(*confirmation, HasSubstr("PASSWORD REMOVED."));

  pc::SimPc lock;
  CopyFiles(drive(), lock.drive());
  const pc::RunResult gate = lock.Run(&TalvgateMain, 60);
  EXPECT_EQ(gate.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(gate.exit_code, 0);
  // The lock screen would have waited 4 seconds for a key.
  EXPECT_LT(gate.seconds, 1.0);
}

TEST_F(TalvsetTest, ReadOnlyFileIsLeftAloneAndSaysSo) {
  Install(std::nullopt);
  const std::string before = Scrambled(PasswordLine("Secret"));
  drive().AddFile("PASSWORD.SCR", before, pc::attr::kReadOnly | pc::attr::kArchive);
  auto notice = ScreenAt(0.4);
  keys_.AnyKey();

  const pc::RunResult result = Run();

  EXPECT_EQ(result.exit_code, talvset_exit::kMarkedReadOnly);
  EXPECT_EQ(drive().Content("PASSWORD.SCR"), before);
  EXPECT_EQ(drive().Attributes("PASSWORD.SCR"), pc::attr::kReadOnly | pc::attr::kArchive);
  EXPECT_TRUE(NothingWritten());
  EXPECT_THAT(*notice, HasSubstr("PASSWORD.SCR is marked read-only. Nothing was changed."));
}

// As a drive does that takes write protection from its host file and keeps no mark, while it
// would still delete and rename the file.
TEST_F(TalvsetTest, FileThatTheDriveWillNotOpenForWritingIsLeftAloneAsReadOnly) {
  Install(std::nullopt);
  const std::string before = Scrambled(PasswordLine("Secret"));
  drive().AddFile("PASSWORD.SCR", before, pc::attr::kArchive);
  drive().SetWriteProtected("PASSWORD.SCR");
  auto notice = ScreenAt(0.4);
  keys_.AnyKey();

  const pc::RunResult result = Run();

  EXPECT_EQ(result.exit_code, talvset_exit::kMarkedReadOnly);
  EXPECT_EQ(drive().Content("PASSWORD.SCR"), before);
  EXPECT_TRUE(NothingWritten());
  EXPECT_THAT(*notice, HasSubstr("PASSWORD.SCR is marked read-only. Nothing was changed."));
}

// Another program that has the file open or locked refuses its opening with access denied as
// well, but says more (sharing or lock violation): that is no read-only mark, and is reported
// as the failure it is.
TEST(TalvsetSharingTest, FileInUseOrLockedIsNotTakenForReadOnly) {
  struct Case {
    const char* what;
    void (pc::MemoryDrive::*set)(std::string_view, bool);
  };
  for (const Case& c :
       {Case{"in use", &pc::MemoryDrive::SetInUse}, Case{"locked", &pc::MemoryDrive::SetLocked}}) {
    SCOPED_TRACE(c.what);
    pc::SimPc sim;
    const std::string old = "old";
    AddInstallation(sim.drive(), &old);
    const std::string before = sim.drive().Content("PASSWORD.SCR");
    (sim.drive().*c.set)("PASSWORD.SCR", true);
    auto notice = std::make_shared<std::string>();
    sim.At(0.4, [notice](pc::SimPc& s) { *notice = s.Screen().ToUtf8(); });
    KeyScript(sim).AnyKey();

    const pc::RunResult result = sim.Run(&TalvsetMain, 600);

    EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
    EXPECT_EQ(result.exit_code, talvset_exit::kFileFailure);
    EXPECT_EQ(sim.drive().Content("PASSWORD.SCR"), before);
    EXPECT_THAT(*notice, Not(HasSubstr("read-only")));
    EXPECT_THAT(*notice, HasSubstr("PASSWORD.SCR could not be read. Nothing was changed."));
  }
}

TEST_F(TalvsetTest, TheLockOpensWithTheNewPasswordOnly) {
  Install("old");
  keys_.Entry("old").Entry("Open Sesame").Entry("Open Sesame");
  ASSERT_EQ(Run().exit_code, 0);

  // The right password: the access screen, then the end.
  pc::SimPc right;
  CopyFiles(drive(), right.drive());
  KeyScript(right, 0.5).AnyKey().Pause(5).Entry("Open Sesame");
  const pc::RunResult opened = right.Run(&TalvgateMain, 60);
  EXPECT_EQ(opened.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(opened.exit_code, 0);

  // A near miss and the old password: denied, and the lock goes on waiting.
  pc::SimPc wrong;
  CopyFiles(drive(), wrong.drive());
  KeyScript(wrong, 0.5).AnyKey().Pause(5).Entry("open sesame").AnyKey().Entry("old");
  const pc::RunResult refused = wrong.Run(&TalvgateMain, 60);
  EXPECT_EQ(refused.kind, pc::RunResult::Kind::kStalled);
  EXPECT_THAT(wrong.Screen().ToUtf8(), HasSubstr("Access denied!"));
}

// The current password is compared as the lock compares it: whatever the lock
// accepts is accepted here, and nothing else.
struct CurrentPasswordCase {
  const char* label;
  std::string stored;
  std::vector<pc::Key> typed;  // ENTER follows
};
void PrintTo(const CurrentPasswordCase& value, std::ostream* out) {
  *out << value.label;
}

class CurrentPasswordTest : public ::testing::TestWithParam<CurrentPasswordCase> {
 protected:
  static pc::SimPc& Prepare(pc::SimPc& sim) {
    AddInstallation(sim.drive(), &GetParam().stored);
    return sim;
  }
  static void TypeIt(KeyScript& keys) {
    for (pc::Key key : GetParam().typed) keys.Press(key);
    keys.Press(pc::keys::kEnter);
  }
};

TEST_P(CurrentPasswordTest, TalvsetAcceptsWhatTheLockAccepts) {
  pc::SimPc gate;
  KeyScript gate_keys(Prepare(gate), 0.5);
  gate_keys.AnyKey().Pause(5);
  TypeIt(gate_keys);
  const pc::RunResult lock = gate.Run(&TalvgateMain, gate_keys.Now() + 5);
  const bool lock_accepts = lock.kind == pc::RunResult::Kind::kExited;

  pc::SimPc set;
  KeyScript set_keys(Prepare(set), 0.5);
  TypeIt(set_keys);
  set.Run(&TalvsetMain, set_keys.Now() + 5);
  const std::string screen = set.Screen().ToUtf8();
  const bool talvset_accepts = screen.find("Enter the new password.") != std::string::npos;

  EXPECT_EQ(talvset_accepts, lock_accepts) << screen;
  const bool should_accept = std::string(GetParam().label).starts_with("Same");
  EXPECT_EQ(talvset_accepts, should_accept);
}

std::vector<pc::Key> Keys(std::string_view text) {
  std::vector<pc::Key> keys;
  for (char c : text) keys.push_back(*pc::KeyForAscii(static_cast<std::uint8_t>(c)));
  return keys;
}

std::vector<pc::Key> With(std::vector<pc::Key> keys, pc::Key key) {
  keys.push_back(key);
  return keys;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CurrentPasswordTest,
    ::testing::Values(CurrentPasswordCase{"Same", "Secret", Keys("Secret")},
                      CurrentPasswordCase{"SameWithBlanksAndComma", " a, b ", Keys(" a, b ")},
                      // Backspace does not edit: it is a byte of the password like any other.
                      CurrentPasswordCase{"SameWithBackspaceByte", "ab\b",
                                          With(Keys("ab"), pc::keys::kBackspace)},
                      CurrentPasswordCase{"OtherCase", "Secret", Keys("secret")},
                      CurrentPasswordCase{"TrailingBlank", "Secret", Keys("Secret ")},
                      CurrentPasswordCase{"LeadingBlank", "Secret", Keys(" Secret")},
                      CurrentPasswordCase{"BackspaceDoesNotEdit", "Secret",
                                          With(Keys("Secrets"), pc::keys::kBackspace)},
                      CurrentPasswordCase{"Prefix", "Secret", Keys("Secre")},
                      CurrentPasswordCase{"Empty", "Secret", {}}),
    [](const auto& case_info) { return std::string(case_info.param.label); });

}  // namespace
}  // namespace talv::testing

namespace talv::testing {
namespace {

TEST(TalvsetScreenTest, AsksInTheLookOfTheLocksPrompt) {
  pc::SimPc sim;
  const std::string password = "Secret";
  AddInstallation(sim.drive(), &password);
  KeyScript keys(sim);
  keys.Type("abc");
  pc::TextScreen screen;
  sim.At(keys.AfterLast(), [&](pc::SimPc& machine) { screen = machine.Screen(); });

  sim.Run(&TalvsetMain, keys.Now() + 1);

  EXPECT_EQ(screen.ToUtf8(), Fixture("talvset_current_password.txt"));
  // Blue around the panels; the title bright white, the question light grey, on
  // black.
  EXPECT_EQ(screen.Attribute(1, 1), 0x15);
  EXPECT_EQ(screen.Attribute(3, 30), 0x0F);
  EXPECT_EQ(screen.Attribute(10, 30), 0x07);
  // The field's triangles blink; the stars do not.
  EXPECT_EQ(screen.Attribute(13, 2), 0x8F);
  EXPECT_EQ(screen.Attribute(13, 77), 0x8F);
  EXPECT_EQ(screen.Character(13, 39), '*');
  EXPECT_EQ(screen.Attribute(13, 39), 0x0F);
}

// A notice for a script leaves out the key line: rows 15 to 17 keep the colours of the cleared
// screen, as nothing is drawn there.
TEST(TalvsetScreenTest, ANoticeForAScriptDrawsNothingWhereTheKeyLineWouldStand) {
  pc::SimPc sim;
  AddInstallation(sim.drive(), nullptr);
  sim.SetStandardInput("a\"b\n");
  pc::TextScreen screen;
  sim.At(1.0, [&](pc::SimPc& machine) { screen = machine.Screen(); });

  EXPECT_EQ(sim.Run(&TalvsetMain, 60).exit_code, talvset_exit::kRefused);

  EXPECT_NE(screen.Text(10).find("double quote"), std::string::npos) << screen.ToUtf8();
  EXPECT_TRUE(AreaHasAttribute(screen, 15, 1, 17, 80, 0x1F));
  EXPECT_EQ(screen.Text(15) + screen.Text(16) + screen.Text(17), std::string(240, ' '));
}

// The commit call came with DOS 3.30: TALVSET makes it from there on, and not before.
TEST(TalvsetDosTest, CommitsTheNewFileFromDos330On) {
  struct Case {
    pc::DosVersion version;
    int commits;
  };
  for (const Case& c : {Case{{2, 10}, 0}, Case{{3, 20}, 0}, Case{{3, 30}, 1}, Case{{6, 22}, 1}}) {
    pc::SimOptions options;
    options.machine.dos_version = c.version;
    pc::SimPc sim(options);
    AddInstallation(sim.drive(), nullptr);
    sim.SetStandardInput("pw\n");
    EXPECT_EQ(sim.Run(&TalvsetMain, 60).exit_code, talvset_exit::kDone);
    EXPECT_EQ(sim.drive().CallCount(0x68), c.commits)
        << int{c.version.major} << "." << int{c.version.minor};
    EXPECT_EQ(ClearText(sim.drive(), "PASSWORD.SCR"), PasswordLine("pw"));
  }
}

}  // namespace
}  // namespace talv::testing
