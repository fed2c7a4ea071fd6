/*
 * Boots the simulated PC through TALVBOOT and checks whether the run exits, so that a shell may
 * start, or halts. A test lays out the installation and queues its keys at virtual times, then
 * RunBoot puts a function behind TALVGATE.EXE, counts its runs and starts TALVBOOT. By default
 * that function is the real lock; the table of failures gives its own for each case. The tests
 * then read the kind of end, the count and the screen.
 */
#include "talvboot/talvboot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pc/dos_functions.h"
#include "pc/sim/sim_pc.h"
#include "talvgate/talvgate.h"
#include "tests/support/lock_installation.h"
#include "tests/support/mz_program.h"
#include "tests/support/screen_checks.h"
#include "tests/support/screen_fixture.h"

namespace talv {
namespace {

using pc::testing::MzProgram;
using testing::Install;
using testing::PasswordLine;
using testing::ScreenShows;

constexpr char kPassword[] = "Open Sesame";

// A whole installation with the password given, TALVGATE.EXE in it.
void InstallAll(pc::SimPc& sim, const std::string& password) {
  Install(sim.drive(), PasswordLine(password));
  // The file needs a right MZ header, since TALVBOOT refuses one that is no program; what runs in
  // its place is the function that RunBoot installs under this name.
  sim.drive().AddFile("TALVGATE.EXE", MzProgram(20000));
}

// How a boot went: how TALVBOOT's run ended, and how often TALVGATE ran.
struct Boot {
  pc::RunResult run;
  int lock_runs = 0;
};

Boot RunBoot(pc::SimPc& sim, const std::function<void(pc::Pc&)>& lock = &TalvgateMain) {
  Boot boot;
  // The function holds references to `boot` and `lock`, so the simulated PC must not start
  // TALVGATE again once RunBoot has returned.
  sim.InstallProgram("TALVGATE.EXE", [&](pc::Pc& pc) {
    ++boot.lock_runs;
    lock(pc);
  });
  boot.run = sim.Run(&TalvbootMain, 120);
  return boot;
}

// The shell may start only after a lock that ended well, or where no password is set.
TEST(TalvbootTest, TheShellMayStartWithoutAPasswordOrAfterTheRightOne) {
  pc::SimPc unlocked;
  // An empty password still gives a file of four characters, two quotes and CR LF. A file without
  // any bytes counts as damaged instead, as the table below shows.
  InstallAll(unlocked, "");
  const Boot open = RunBoot(unlocked);
  EXPECT_EQ(open.run.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(open.run.exit_code, 0);
  EXPECT_EQ(open.lock_runs, 0);

  pc::SimPc locked;
  InstallAll(locked, kPassword);
  // The key at 1 s leaves the lock screen, the password is typed from 5 s at the prompt, and ENTER
  // follows at 7 s.
  locked.PressKey(1.0, pc::keys::kSpace);
  locked.TypeText(5.0, kPassword);
  locked.PressKey(7.0, pc::keys::kEnter);
  const Boot passed = RunBoot(locked);
  EXPECT_EQ(passed.run.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(passed.run.exit_code, 0);
  EXPECT_EQ(passed.lock_runs, 1);
  EXPECT_EQ(locked.OpenFiles(), 0);
}

// The third wrong password halts the machine inside the lock: nothing comes back to start a
// shell.
TEST(TalvbootTest, ALockOutHaltsTheBoot) {
  pc::SimPc sim;
  InstallAll(sim, kPassword);
  sim.PressKey(1.0, pc::keys::kSpace);
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The tries begin at 5, 8 and 11 s, each with ENTER one second later and a space after two.
    // The third space, at 13 s, finds the machine locked out and must change nothing.
    const double at = 5.0 + 3.0 * attempt;
    sim.TypeText(at, "wrong");
    sim.PressKey(at + 1.0, pc::keys::kEnter);
    sim.PressKey(at + 2.0, pc::keys::kSpace);  // ends the denial screen
  }
  const Boot boot = RunBoot(sim);
  EXPECT_EQ(boot.run.kind, pc::RunResult::Kind::kHalted);
  EXPECT_TRUE(ScreenShows(sim.Screen(), "YOUR SYSTEM IS LOCKED OUT YOU MUST REBOOT!"));
}

// A critical-error handler (INT 24h) gives DOS its answer in AL; Abort makes DOS end the program
// whose call failed.
void AnswerAbort(pc::Pc&, pc::Registers& regs, void*) {
  regs.set_al(pc::critical_answer::kAbort);
}

// Every other end gives no shell: one screen says what is wrong, and the machine halts.
TEST(TalvbootTest, EveryOtherEndStopsTheBootWithWhatIsWrong) {
  // `setup` lays out the drive before the boot and `lock` plays TALVGATE if it gets to run. `line`
  // must fit in one row of the screen, because ScreenShows searches row by row.
  struct Case {
    const char* what;
    std::function<void(pc::SimPc&)> setup;
    std::function<void(pc::SimPc&, pc::Pc&)> lock;  // TALVGATE's run
    std::string line;
    int lock_runs;
  };
  const auto without = [](const std::string& password, const std::vector<std::string>& names) {
    // Copies the password and the names, as the arguments are temporaries that are gone when the
    // setup runs.
    return [=](pc::SimPc& sim) {
      InstallAll(sim, password);
      for (const std::string& name : names) sim.drive().Remove(name);
    };
  };
  const auto installed = [](pc::SimPc& sim) { InstallAll(sim, kPassword); };
  const auto with_lock_file = [](const std::string& bytes) {
    return [=](pc::SimPc& sim) {
      InstallAll(sim, kPassword);
      // Takes the place of the file from InstallAll. MzProgram(400, 0xF000) asks for 61440
      // paragraphs, 960 KB, more than DOS's 640 KB of conventional memory; cut to 20 bytes, a
      // program keeps its "MZ" but not its whole header of 32 bytes.
      sim.drive().AddFile("TALVGATE.EXE", bytes);
    };
  };
  const auto never = [](pc::SimPc&, pc::Pc&) { ADD_FAILURE() << "TALVGATE ran"; };
  const std::vector<Case> cases = {
      {"TALVGATE.EXE missing", without(kPassword, {"TALVGATE.EXE"}), never,
       "Missing: TALVGATE.EXE.", 0},
      {"KLAMPO.EXE missing", without(kPassword, {"KLAMPO.EXE"}), never, "Missing: KLAMPO.EXE.", 0},
      {"no password set, and TALVGATE.EXE missing", without("", {"TALVGATE.EXE"}), never,
       "Missing: TALVGATE.EXE.", 0},
      {"three missing", without(kPassword, {"TALVGATE.EXE", "TALVSET.EXE", "PASSWORD.SCR"}), never,
       "Missing: TALVGATE.EXE, TALVSET.EXE, PASSWORD.SCR.", 0},
      {"a directory that cannot be read",
       [](pc::SimPc& sim) {
         InstallAll(sim, kPassword);
         sim.drive().InjectError(pc::dos_function::kFindFirst, pc::dos_error::kAccessDenied);
       },
       never, "The installation cannot be looked at: Path/File access error.", 0},
      {"a damaged password file",
       [](pc::SimPc& sim) {
         InstallAll(sim, kPassword);
         sim.drive().AddFile("PASSWORD.SCR", "");
       },
       never, "PASSWORD.SCR cannot be read: Input past end of file.", 0},
      {"too little memory for TALVGATE", with_lock_file(MzProgram(400, 0xF000)), never,
       "TALVGATE.EXE cannot be started: Out of memory.", 0},
      {"TALVGATE.EXE no program", with_lock_file(MzProgram(400).substr(0, 20)), never,
       "TALVGATE.EXE cannot be started: Bad program file.", 0},
      {"an empty TALVGATE.EXE", with_lock_file(""), never,
       "TALVGATE.EXE is no program file: it cannot lock.", 0},
      {"a TALVGATE.EXE of text", with_lock_file("echo locked\r\n"), never,
       "TALVGATE.EXE is no program file: it cannot lock.", 0},
      {"TALVGATE's fatal report", installed, [](pc::SimPc&, pc::Pc& pc) { pc.DosTerminate(62); },
       "TALVGATE stopped: Input past end of file.", 1},
      {"TALVGATE aborted",
       [](pc::SimPc& sim) {
         InstallAll(sim, kPassword);
         // Despite its name the file is there, so that the open fails because of the drive and not
         // because of a missing file.
         sim.drive().AddFile("ABSENT.DAT", "");
       },
       [](pc::SimPc& sim, pc::Pc& pc) {
         // The handler must be in place before the drive stops being ready: the open then raises
         // the critical error, and the Abort ends TALVGATE inside that call.
         pc.DosSetVector(0x24, pc.HandlerAddress(AnswerAbort, nullptr));
         sim.drive().SetNotReady();
         pc.DosOpen("ABSENT.DAT", 0);
       },
       "TALVGATE was ended by DOS.", 1},
  };
  for (const Case& c : cases) {
    pc::SimPc sim;
    c.setup(sim);
    sim.TypeText(1.0, "typed\r");  // at the stop, as at a held key, nothing happens
    const Boot boot = RunBoot(sim, [&](pc::Pc& pc) { c.lock(sim, pc); });
    // These checks are not fatal, so one bad case does not hide those after it, and `what` tells
    // which it was.
    EXPECT_EQ(boot.run.kind, pc::RunResult::Kind::kHalted) << c.what;
    EXPECT_TRUE(ScreenShows(sim.Screen(), c.line)) << c.what << "\n" << sim.Screen().ToUtf8();
    EXPECT_TRUE(ScreenShows(sim.Screen(), "TALVBOOT cannot let this PC start:")) << c.what;
    EXPECT_EQ(boot.lock_runs, c.lock_runs) << c.what;
  }
}

TEST(TalvbootTest, TheStopScreenSaysWhatToDo) {
  pc::SimPc sim;
  InstallAll(sim, kPassword);
  sim.drive().Remove("KLAMPO.EXE");
  // The result is not looked at, as the table above already checks the halt for a missing
  // KLAMPO.EXE; here the whole screen counts.
  RunBoot(sim);
  EXPECT_TRUE(testing::MatchesFixture(sim.Screen(), "stopped.txt"));
  EXPECT_FALSE(sim.Screen().cursor_visible);
}

}  // namespace
}  // namespace talv
