/*
 * Runs TalvgateMain on a simulated PC in virtual time and judges it by what it leaves behind: the
 * drive's call log, the screen, the exit code and the files. A test first fills the drive and
 * injects its faults, then schedules keys and screen samples by time, and only then calls Run with
 * a limit in virtual seconds. What shows only for a while is sampled by a callback given to At,
 * since the screen read after Run is the last one. The drive keeps its log and files after Run, so
 * the checks on calls and contents come at the end.
 */
#include "talvgate/talvgate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pc/dos_functions.h"
#include "pc/sim/sim_pc.h"
#include "tests/support/lock_installation.h"

namespace talv {
namespace {

using testing::Install;
using testing::PasswordLine;
using testing::ScreenShows;

// Function numbers as the drive logs them in call.function. The same values choose the call that
// InjectError and InjectCritical make fail.
constexpr std::uint8_t kFindFirst = 0x4E, kOpen = 0x3D;

// Names come in call order, repeats included, and spelled as the program passed them. That is why
// expected lists hold "klampo.exe" in lower case and may hold PASSWORD.SCR twice.
std::vector<std::string> Searches(const pc::MemoryDrive& drive) {
  std::vector<std::string> names;
  for (const auto& call : drive.Calls()) {
    if (call.function == kFindFirst) names.push_back(call.name);
  }
  return names;
}

::testing::AssertionResult BlankLightGrey(const pc::TextScreen& screen) {
  // Rows count from 1, and each must be exactly 80 spaces. The first that is not ends the check
  // and is quoted in the failure.
  for (int row = 1; row <= 25; ++row) {
    if (screen.Text(row) != std::string(80, ' ')) {
      return ::testing::AssertionFailure()
             << "row " << row << " holds \"" << screen.Text(row) << "\"";
    }
  }
  // Blank cells still carry a colour that the text does not show, so the attribute is compared
  // over the whole 25 by 80 area as well.
  return testing::AreaHasAttribute(screen, 1, 1, 25, 80, 0x07);
}

TEST(TalvgateTest, RequiredFilesAreCheckedInOrderUpToTheFirstMissingOne) {
  struct Case {
    std::vector<std::string> present;
    std::vector<std::string> searched;
  };
  // With TALVSET.EXE and PASSWORD.SCR present, the second search, klampo.exe, finds nothing and
  // the password file is not looked for at all. When only the password is missing, the search goes
  // on to PASSWORD.NEW and PASSWORD.OLD and tries PASSWORD.SCR once more before the notice comes.
  const std::vector<Case> cases = {
      {{}, {"TALVSET.exe"}},
      {{"KLAMPO.EXE", "PASSWORD.SCR"}, {"TALVSET.exe"}},
      {{"TALVSET.EXE"}, {"TALVSET.exe", "klampo.exe"}},
      {{"TALVSET.EXE", "PASSWORD.SCR"}, {"TALVSET.exe", "klampo.exe"}},
      // No password file, and none of a change under way.
      {{"TALVSET.EXE", "KLAMPO.EXE"},
       {"TALVSET.exe", "klampo.exe", "PASSWORD.SCR", "PASSWORD.NEW", "PASSWORD.OLD",
        "PASSWORD.SCR"}},
  };
  for (const Case& c : cases) {
    pc::SimPc sim;
    // Files are added in upper case while the program asks for "TALVSET.exe": the cases that get
    // as far as klampo.exe rely on the drive ignoring case.
    for (const std::string& name : c.present) sim.drive().AddFile(name, "x");
    sim.PressKey(1.0, pc::keys::kSpace);
    bool notice_shown = false;
    // The notice has to be caught at 0.5, before the space at 1.0 dismisses it: by the end the
    // screen is blank again. The order of these two calls does not matter, only their times.
    sim.At(0.5, [&](pc::SimPc& s) {
      notice_shown = ScreenShows(s.Screen(), "The needed files were not located");
    });
    const pc::RunResult result = sim.Run(&TalvgateMain, 60);
    const std::string what = std::to_string(c.present.size()) + " present, " +
                             (c.present.empty() ? std::string("none") : c.present.front());
    EXPECT_EQ(Searches(sim.drive()), c.searched) << what;
    EXPECT_TRUE(notice_shown) << what;
    EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited) << what;
    EXPECT_EQ(result.exit_code, 0) << what;
    // Not locked: nothing opened, and the screen left cleared in light grey on black.
    EXPECT_EQ(sim.drive().CallCount(kOpen), 0) << what;
    EXPECT_TRUE(BlankLightGrey(sim.Screen())) << what;
  }
}

TEST(TalvgateTest, NothingIsShownOrOpenedBeforeTheCheck) {
  pc::SimPc sim;
  Install(sim.drive(), PasswordLine("pw"));
  // A millisecond of virtual time covers the file check and the first open. How the run ended is
  // of no interest here, so its result is dropped.
  sim.Run(&TalvgateMain, 0.001);
  ASSERT_FALSE(sim.drive().Calls().empty());
  std::vector<std::uint8_t> first;
  for (const auto& call : sim.drive().Calls()) {
    // Other DOS calls may come in between; leaving them out keeps the indexes below on searches
    // and opens alone.
    if (call.function == kFindFirst || call.function == kOpen) first.push_back(call.function);
  }
  // Fatal on purpose, as first[3] would lie outside a shorter vector.
  ASSERT_GE(first.size(), 4U);
  EXPECT_EQ(first[0], kFindFirst);
  EXPECT_EQ(first[1], kFindFirst);
  EXPECT_EQ(first[2], kFindFirst);
  EXPECT_EQ(first[3], kOpen);
}

TEST(TalvgateTest, HiddenSystemOrReadOnlyRequiredFilesCountAsPresent) {
  pc::SimPc sim;
  // A DOS search returns hidden and system files only if its attribute mask asks for them, so a
  // search with a plain mask would report this one missing.
  sim.drive().AddFile("TALVSET.EXE", "x", pc::attr::kHidden | pc::attr::kSystem);
  sim.drive().AddFile("KLAMPO.EXE", "x", pc::attr::kReadOnly);
  // The stored password is empty, so the program ends by itself after reading it and the test
  // needs no key.
  sim.drive().AddFile("PASSWORD.SCR", testing::Scrambled(PasswordLine("")),
                      pc::attr::kHidden | pc::attr::kReadOnly);
  const pc::RunResult result = sim.Run(&TalvgateMain, 60);
  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  // An open shows that the check was passed, since nothing is opened after the missing-files
  // notice.
  EXPECT_GE(sim.drive().CallCount(kOpen), 1);
  EXPECT_FALSE(ScreenShows(sim.Screen(), "needed files"));
}

TEST(TalvgateTest, NoStoredPasswordEndsAtOnceWithoutLocking) {
  // The second text does hold "pw", but on its second line: the empty first line is what counts,
  // and it means no password just as the empty quotes do.
  for (const std::string& clear : std::vector<std::string>{"\"\"\r\n", "\r\n\"pw\"\r\n"}) {
    pc::SimPc sim;
    Install(sim.drive(), clear);
    const pc::RunResult result = sim.Run(&TalvgateMain, 60);
    EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
    EXPECT_EQ(result.exit_code, 0);
    // No lock screen: that would have waited 4 seconds.
    EXPECT_LT(result.seconds, 0.5);
    EXPECT_TRUE(BlankLightGrey(sim.Screen()));
  }
}

// An unreadable password file stops the program with the runtime's report, a non-zero exit
// code, and the machine not locked.
TEST(TalvgateTest, UnreadablePasswordFileStopsWithAFatalErrorReport) {
  struct Case {
    const char* what;
    std::function<void(pc::MemoryDrive&)> setup;
    std::string report;
    std::uint8_t exit_code;
  };
  // The exit code is the number of the runtime error that the report names, such as 53 for "File
  // not found" and 62 for "Input past end of file". The address tells apart places with the same
  // error: 007C where no field is found, 0058 where the reading itself fails.
  const std::vector<Case> cases = {
      {"gone since the check",
       [](auto& d) {
         Install(d, PasswordLine("pw"));
         // Only the open fails. The search before it still finds the file, as when it is deleted
         // between the two.
         d.InjectError(kOpen, pc::dos_error::kFileNotFound);
       },
       "File not found in module TALVGATE at address 1F2A:0034", 53},
      {"empty", [](auto& d) { Install(d, ""); },
       "Input past end of file in module TALVGATE at address 1F2A:007C", 62},
      {"only spaces", [](auto& d) { Install(d, "          "); },
       "Input past end of file in module TALVGATE at address 1F2A:007C", 62},
      {"shrinks while read",
       [](auto& d) {
         // Spaces before the field take the whole first chunk.
         Install(d, std::string(4200, ' ') + PasswordLine("pw") + std::string(2000, ' '));
         // The file has over 6200 bytes and drops to 4500 after one read. The field starts at 4200
         // and so survives the cut; what fails is that fewer bytes come than the length promised.
         d.ShrinkAfterReads("PASSWORD.SCR", 1, 4500);
       },
       "Input past end of file in module TALVGATE at address 1F2A:0058", 62},
      {"field longer than any password",
       [](auto& d) { Install(d, PasswordLine(std::string(256, 'w'))); },
       "String too long in module TALVGATE at address 1F2A:00A0", 15},
      {"disk fails during the read",
       [](auto& d) {
         Install(d, PasswordLine("pw"));
         // The fault is tied to the read, so the search and the open before it still succeed.
         d.InjectCritical(0x3F, pc::critical_error::kDriveNotReady);
       },
       "Disk not ready in module TALVGATE at address 1F2A:0058", 71},
      {"length cannot be had",
       [](auto& d) {
         Install(d, PasswordLine("pw"));
         d.InjectError(0x42, pc::dos_error::kInvalidHandle);
       },
       "Bad file name or number in module TALVGATE at address 1F2A:0058", 52},
  };
  for (const Case& c : cases) {
    pc::SimPc sim;
    c.setup(sim.drive());
    // Answers "Hit any key to return to system", for which the program waits after its report.
    sim.PressKey(2.0, pc::keys::kEnter);
    const pc::RunResult result = sim.Run(&TalvgateMain, 60);
    EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited) << c.what;
    EXPECT_EQ(result.exit_code, c.exit_code) << c.what;
    EXPECT_TRUE(ScreenShows(sim.Screen(), c.report)) << c.what;
    // A standard error that is not the console (a script's log) gets the report as well.
    EXPECT_EQ(sim.StandardErrorText(), c.report + "\r\n") << c.what;
    // A critical error has to end in the runtime's report, not in the prompt that DOS itself would
    // put on the screen.
    EXPECT_FALSE(sim.CriticalPromptShown()) << c.what;
    EXPECT_FALSE(ScreenShows(sim.Screen(), "LOCKED")) << c.what;
    EXPECT_TRUE(ScreenShows(sim.Screen(), "Hit any key to return to system")) << c.what;
  }
}

// Between TALVSET's two renames (or after a power failure there) there is no PASSWORD.SCR: the
// lock reads the file that the change puts in place when it is whole, else the one it set
// aside, and writes nothing.
TEST(TalvgateTest, LocksWithThePasswordOfAChangeUnderWay) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // beside TALVSET.EXE, KLAMPO.EXE
    const char* password;  // the one that opens; none: the missing-files notice
  };
  const std::string whole_new = testing::Scrambled(PasswordLine("new one"));
  // Five bytes are fewer than the seven characters of "new one", so this file cannot hold a
  // complete field.
  const std::string cut_new = whole_new.substr(0, 5);
  const std::string old = testing::Scrambled(PasswordLine("old one"));
  const std::vector<Case> cases = {
      {"the new file whole", {{"PASSWORD.NEW", whole_new}, {"PASSWORD.OLD", old}}, "new one"},
      {"the new file cut short", {{"PASSWORD.NEW", cut_new}, {"PASSWORD.OLD", old}}, "old one"},
      {"only the old file", {{"PASSWORD.OLD", old}}, "old one"},
      {"only a new file cut short", {{"PASSWORD.NEW", cut_new}}, nullptr},
  };
  for (const Case& c : cases) {
    pc::SimPc sim;
    sim.drive().AddFile("TALVSET.EXE", "MZ talvset");
    sim.drive().AddFile("KLAMPO.EXE", "MZ klampo");
    for (const auto& [name, bytes] : c.files) sim.drive().AddFile(name, bytes);
    // The key goes in for all cases: it dismisses the notice where there is one, and where the
    // lock comes up it must not spoil the password typed from 5.0 on.
    sim.PressKey(1.0, pc::keys::kSpace);
    if (c.password != nullptr) {
      // Late enough for the 4 seconds that the lock screen waits to be over.
      sim.TypeText(5.0, c.password);
      sim.PressKey(8.0, pc::keys::kEnter);
    }
    bool notice = false;
    sim.At(0.5, [&](pc::SimPc& s) { notice = ScreenShows(s.Screen(), "needed files"); });
    const pc::RunResult result = sim.Run(&TalvgateMain, 60);
    EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited) << c.what;
    EXPECT_EQ(result.exit_code, 0) << c.what;
    EXPECT_EQ(notice, c.password == nullptr) << c.what;
    for (const auto& [name, bytes] : c.files) {
      EXPECT_EQ(sim.drive().Content(name), bytes) << c.what << ": " << name;
    }
    EXPECT_FALSE(sim.drive().Exists("PASSWORD.SCR")) << c.what;
    namespace fn = pc::dos_function;
    // Equal contents would not reveal a file rewritten with the same bytes, so the calls that
    // write are counted too. The int in the message keeps the function number from being printed
    // as a character.
    for (std::uint8_t writing : {fn::kCreate, fn::kWrite, fn::kDelete, fn::kRename}) {
      EXPECT_EQ(sim.drive().CallCount(writing), 0) << c.what << ": function " << int{writing};
    }
  }
}

// A search for a required file that DOS cannot make is no missing file: the lock stops with
// the runtime's report (a non-zero exit code) rather than end as after its notice.
TEST(TalvgateTest, ASearchThatFailsStopsWithAFatalErrorReport) {
  struct Case {
    const char* what;
    std::function<void(pc::MemoryDrive&)> fault;
    std::string report;
    std::uint8_t exit_code;
  };
  // Install supplies all required files, so a notice here could only come from taking a failed
  // search for a missing file. The first fault hits the first search; the second is limited to
  // PASSWORD.SCR, so the searches for the programs succeed before it.
  const std::vector<Case> cases = {
      {"a directory that cannot be read",
       [](auto& d) { d.InjectError(kFindFirst, pc::dos_error::kAccessDenied); },
       "Path/File access error in module TALVGATE at address 1F2A:0010", 75},
      {"a disk not ready at the password file's search",
       [](auto& d) {
         d.InjectCritical(kFindFirst, pc::critical_error::kDriveNotReady,
                          pc::FaultScope().OnFile("PASSWORD.SCR"));
       },
       "Disk not ready in module TALVGATE at address 1F2A:0010", 71},
  };
  for (const Case& c : cases) {
    pc::SimPc sim;
    Install(sim.drive(), PasswordLine("pw"));
    c.fault(sim.drive());
    sim.PressKey(2.0, pc::keys::kEnter);
    bool notice = false;
    sim.At(1.0, [&](pc::SimPc& s) { notice = ScreenShows(s.Screen(), "needed files"); });
    const pc::RunResult result = sim.Run(&TalvgateMain, 60);
    EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited) << c.what;
    EXPECT_EQ(result.exit_code, c.exit_code) << c.what;
    EXPECT_FALSE(notice) << c.what;
    EXPECT_TRUE(ScreenShows(sim.Screen(), c.report)) << c.what << "\n" << sim.Screen().ToUtf8();
    EXPECT_FALSE(sim.CriticalPromptShown()) << c.what;
  }
}

TEST(TalvgateTest, PasswordFileStaysUnchangedWhenThePowerGoesWhileLocked) {
  pc::SimPc probe;
  Install(probe.drive(), PasswordLine("pw"));
  probe.Run(&TalvgateMain, 2.0);  // on the lock screen by then
  // A run with the same drive makes the same calls, so this count places the power failures below.
  const int calls_while_locked = static_cast<int>(probe.drive().Calls().size());

  // With 20 calls counted, the power would go at call 18, while the lock starts, and at call 23,
  // which is reached only because the lock goes on calling the drive after 2.0 seconds.
  for (int at : {calls_while_locked - 2, calls_while_locked + 3}) {
    pc::SimPc sim;
    Install(sim.drive(), PasswordLine("pw"));
    const std::string before = sim.drive().Content("PASSWORD.SCR");
    sim.drive().FailPowerAtCall(at);
    sim.PressKey(5.0, pc::keys::kSpace);
    const pc::RunResult result = sim.Run(&TalvgateMain, 60);
    EXPECT_EQ(result.kind, pc::RunResult::Kind::kPowerLost) << at;
    EXPECT_EQ(sim.drive().Content("PASSWORD.SCR"), before) << at;
    // The stamp would give away a rewrite with identical bytes, which the comparison of contents
    // lets pass.
    EXPECT_EQ(sim.drive().Stamp("PASSWORD.SCR"), testing::kPasswordStamp) << at;
  }
}

}  // namespace
}  // namespace talv
