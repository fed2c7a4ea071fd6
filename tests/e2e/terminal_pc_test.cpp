// How the terminal PC meets its host: pasted keys, no terminal at all, a terminal that goes
// away, and signals during a guarded file operation.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "common/password_scrambler.h"
#include "key_settings.h"
#include "tests/e2e/installed_copy.h"
#include "tests/e2e/pane_symbols.h"
#include "tests/harness/terminals/tmux_terminal.h"
#include "tests/support/password_line.h"
#include "tests/support/scrambled.h"

namespace e2e {

using namespace harness;
namespace {

using namespace std::chrono_literals;

std::string ClearText(const InstalledCopy& install, const std::string& name) {
  return talv::testing::Scrambled(install.ReadFile(name));
}

// Ended: no such process, or a zombie whose parent went first and that nobody reaps yet (a
// container's first process may never do it).
bool Ended(int pid) {
  if (kill(pid, 0) != 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t name_end = line.rfind(')');
  return name_end != std::string::npos && name_end + 2 < line.size() && line[name_end + 2] == 'Z';
}

bool Gone(int pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  do {
    if (Ended(pid)) return true;
    std::this_thread::sleep_for(50ms);
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

// A paste reaches the PC key by key, so the prompt, which empties the keyboard buffer before
// each key, loses none of it.
TEST(TerminalPcTest, PastedPasswordsArriveWhole) {
  InstalledCopy install;
  install.Remove("PASSWORD.SCR");
  {
    TmuxTerminal term(install.dir(), "./TALVSET.EXE");
    ASSERT_TRUE(term.WaitFor("Enter the new password.")) << term.CaptureText();
    term.Paste("correcthorse");
    ASSERT_TRUE(term.WaitFor("Enter the new password once more.")) << term.CaptureText();
    term.Paste("correcthorse");
    ASSERT_TRUE(term.WaitFor("PASSWORD SET.")) << term.CaptureText();
    EXPECT_EQ(term.WaitForExit(15s), 0);
  }
  EXPECT_EQ(ClearText(install, "PASSWORD.SCR"), talv::testing::PasswordLine("correcthorse"));

  // Left on by whatever ran before, bracketed paste would wrap the paste in markers, which
  // would count as keys of the password.
  TmuxTerminal lock(install.dir(), "sh -c 'printf \"\\033[?2004h\"; exec ./TALVGATE.EXE'");
  ASSERT_TRUE(lock.WaitFor("This System is  LOCKED!")) << lock.CaptureText();
  lock.SendKey("Space");
  ASSERT_TRUE(lock.WaitFor("Enter your password", 15s)) << lock.CaptureText();
  lock.Paste("correcthorse");
  ASSERT_TRUE(lock.WaitFor("ACCESS PERMITTED.")) << lock.CaptureText();
  EXPECT_EQ(lock.WaitForExit(), 0);
}

// A paste made at the lock screen is typed ahead, all of it: the prompt's flush discards the
// keys still held back from the buffer with those in it, its line end too.
TEST(TerminalPcTest, APasteBeforeThePromptIsDiscardedWhole) {
  InstalledCopy install;
  install.WritePassword("right");
  TmuxTerminal lock(install.dir(), "./TALVGATE.EXE");
  ASSERT_TRUE(lock.WaitFor("This System is  LOCKED!")) << lock.CaptureText();
  lock.Paste("wrong");
  ASSERT_TRUE(lock.WaitFor("Enter your password", 15s)) << lock.CaptureText();
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(lock.CaptureText().find("Access denied!"), std::string::npos) << lock.CaptureText();
  lock.Paste("right");
  ASSERT_TRUE(lock.WaitFor("ACCESS PERMITTED.")) << lock.CaptureText();
  EXPECT_EQ(lock.WaitForExit(), 0);
}

// Without any terminal a program that needs a key says so and ends; one that needs none runs.
TEST(TerminalPcTest, WithoutATerminalAProgramThatWaitsForAKeyEnds) {
  struct Case {
    const char* what;
    const char* password;  // nullptr: PASSWORD.SCR missing, so the notice waits for a key
    int exit_code;
    bool says_no_terminal;
  };
  for (const Case& c :
       {Case{"lock screen", "kept", 66, true}, Case{"missing-files notice", nullptr, 66, true},
        Case{"no password set", "", 0, false}}) {
    SCOPED_TRACE(c.what);
    InstalledCopy install;
    if (c.password != nullptr) {
      install.WritePassword(c.password);
    } else {
      install.Remove("PASSWORD.SCR");
    }
    const std::string out = RunCommand("cd '" + install.dir().string() +
                                       "' && timeout 20 setsid -w ./TALVGATE.EXE </dev/null "
                                       ">/dev/null 2>err.txt; echo $?");
    EXPECT_EQ(std::stoi(out), c.exit_code);
    const std::string err = install.ReadFile("err.txt");
    EXPECT_EQ(err.find("no terminal") != std::string::npos, c.says_no_terminal) << err;
  }
}

// A terminal the screen cannot be drawn on is refused before anything is drawn or any key is
// taken, and left as it was: an unset TERM, and one that cannot move the cursor.
TEST(TerminalPcTest, ATerminalThatCannotShowTheScreenIsRefused) {
  struct Case {
    const char* term;
    const char* says;
  };
  for (const Case& c :
       {Case{"TERM=dumb", "TERM=dumb cannot move the cursor"}, Case{"-u TERM", "is TERM set?"}}) {
    SCOPED_TRACE(c.term);
    InstalledCopy install;
    install.Remove("PASSWORD.SCR");
    TmuxTerminal term(install.dir(), std::string("env ") + c.term + " ./TALVSET.EXE");
    // Keys that a program running unseen would take as a password.
    term.SendText("typed unseen");
    term.SendKey("Enter");
    EXPECT_EQ(term.WaitForExit(5s), 1) << term.CaptureText();
    EXPECT_NE(term.CaptureText().find(c.says), std::string::npos) << term.CaptureText();
    EXPECT_FALSE(std::filesystem::exists(install / "PASSWORD.SCR"));
    EXPECT_TRUE(term.TerminalRestored());
  }
}

// A terminal whose description this machine lacks (kitty's, foot's and mlterm's come with
// ncurses-term) is not refused, which would end a login: it is driven as an xterm, and
// standard error says so.
TEST(TerminalPcTest, ATerminalWithoutADescriptionHereIsDrivenAsAnXterm) {
  InstalledCopy install;
  install.Remove("PASSWORD.SCR");
  TmuxTerminal term(install.dir(), "env TERM=no-such-terminal ./TALVSET.EXE 2>err.txt");
  ASSERT_TRUE(term.WaitFor("Enter the new password.")) << term.CaptureText();
  EXPECT_EQ(install.ReadFile("err.txt"),
            "TALVERGARDION: this machine has no description of TERM=no-such-terminal (Debian's "
            "ncurses-term has it); using xterm-256color\n");
}

// A locked-out lock whose terminal goes away ends, even when no SIGHUP reaches it.
TEST(TerminalPcTest, HaltedLockEndsWhenItsTerminalGoesAway) {
  InstalledCopy install;
  install.WritePassword("right");
  TmuxTerminal term(install.dir(),
                    "perl -MPOSIX -e 'sigprocmask(SIG_BLOCK, POSIX::SigSet->new(SIGHUP)); "
                    "exec @ARGV' ./TALVGATE.EXE");
  ASSERT_TRUE(term.WaitFor("This System is  LOCKED!")) << term.CaptureText();
  term.SendKey("Space");
  ASSERT_TRUE(term.WaitFor("Enter your password", 15s)) << term.CaptureText();
  for (int attempt = 1; attempt <= 3; ++attempt) {
    term.Paste("wrong");
    if (attempt < 3) {
      ASSERT_TRUE(term.WaitFor("Access denied!")) << term.CaptureText();
      term.SendKey("Space");
      ASSERT_TRUE(term.WaitFor("Enter your password")) << term.CaptureText();
    }
  }
  ASSERT_TRUE(term.WaitFor("YOUR SYSTEM IS LOCKED OUT")) << term.CaptureText();
  const auto pid = term.ProgramPid();
  ASSERT_TRUE(pid);
  term.Close();
  EXPECT_TRUE(Gone(*pid, 5s));
}

// A termination signal during a guarded file operation waits for the operation's end, then
// ends the program before it does anything more.
TEST(TerminalPcTest, SignalDuringAGuardedOperationTakesEffectWhenItEnds) {
  InstalledCopy install;
  TmuxTerminal term(install.dir(), std::string(TALV_GUARDED_WAIT) + " 2>err.txt");
  const auto on = install / "GUARD.ON";
  for (int i = 0; i < 200 && !std::filesystem::exists(on); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(std::filesystem::exists(on)) << term.CaptureText();
  const auto pid = term.ProgramPid();
  ASSERT_TRUE(pid);
  kill(*pid, SIGTERM);
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(term.ProgramAlive()) << "ended in the middle of the operation";
  EXPECT_EQ(term.WaitForExit(5s), 128 + SIGTERM);
  EXPECT_FALSE(std::filesystem::exists(install / "GUARD.OFF")) << "went on after the operation";
  EXPECT_NE(install.ReadFile("err.txt").find("took effect when it ended"), std::string::npos);
  EXPECT_TRUE(term.TerminalRestored());
}

// A program hands over to another in its place: the process goes on as the other program, in
// the same terminal, whose exit code the shell sees, and a key typed before the hand-over is
// the other program's first key (KLAMPO's "press any key" ends at once with it).
TEST(TerminalPcTest, HandOverStartsTheOtherProgramWithTheKeysTypedBefore) {
  InstalledCopy install;
  install.Remove("PASSWORD.SCR");  // KLAMPO's verdict, exit code 1
  std::filesystem::copy_file(TALV_HAND_OVER, install / "HANDOVER.EXE");
  {
    TmuxTerminal term(install.dir(), "./HANDOVER.EXE");
    std::this_thread::sleep_for(300ms);
    term.SendKey("x");
    EXPECT_EQ(term.WaitForExit(10s), 1) << term.CaptureText();
    EXPECT_TRUE(term.TerminalRestored());
  }
  // A file that is not there is refused with DOS's error, and the program goes on.
  TmuxTerminal term(install.dir(), "env HAND_OVER_TO=NOSUCH.EXE ./HANDOVER.EXE");
  EXPECT_EQ(term.WaitForExit(10s), 2);
}

// Started in a directory that has been deleted, every program says so and fails its start, in a
// terminal or without one: no crash, and no lock that finds no files and lets the login go on.
TEST(TerminalPcTest, DeletedCurrentDirectoryIsAFailedStart) {
  InstalledCopy install;
  const std::string gone = (install / "gone").string();
  for (const char* program : {"TALVGATE.EXE", "TALVSET.EXE", "KLAMPO.EXE", "TALVSHOW.EXE"}) {
    SCOPED_TRACE(program);
    const std::string run = "sh -c \"cd '" + gone + "' && rmdir '" + gone + "' && exec '" +
                            (install / program).string() + "'\"";
    std::filesystem::create_directory(gone);
    EXPECT_EQ(RunCommand(run + " </dev/null >/dev/null 2>'" + (install / "err.txt").string() +
                         "'; echo $?"),
              "66\n");
    EXPECT_EQ(install.ReadFile("err.txt"),
              std::string(program) +
                  ": no current directory (it has been deleted): start the program from its "
                  "installation directory\n");
    std::filesystem::create_directory(gone);
    TmuxTerminal term(install.dir(), run);
    EXPECT_EQ(term.WaitForExit(10s), 66) << term.CaptureText();
    EXPECT_TRUE(term.TerminalRestored());
  }
}

// The keys typed before a hand-over (often the password) do not stay readable from outside the
// process once the next program has taken them: not in its environment as /proc shows it, nor in
// a descriptor still open.
TEST(TerminalPcTest, KeysHandedOverAreNotLeftWhereOthersCanReadThem) {
  InstalledCopy install;
  install.Remove("PASSWORD.SCR");
  std::filesystem::copy_file(TALV_HAND_OVER, install / "HANDOVER.EXE");
  TmuxTerminal term(install.dir(), "env HAND_OVER_TO=TALVSET.EXE ./HANDOVER.EXE");
  const std::optional<int> pid = term.ProgramPid();
  ASSERT_TRUE(pid);
  std::this_thread::sleep_for(300ms);
  term.SendText("s3cr3t");
  ASSERT_TRUE(term.WaitFor("Enter the new password.", 10s)) << term.CaptureText();

  const std::string proc = "/proc/" + std::to_string(*pid);
  std::ifstream in(proc + "/environ", std::ios::binary);
  const std::string environ_text(std::istreambuf_iterator<char>(in), {});
  ASSERT_NE(environ_text.find("HAND_OVER_TO=TALVSET.EXE"), std::string::npos)
      << "the environment of the process that was HANDOVER.EXE";
  // 's' and '3' as key words (scan code, character), as they would be written out.
  for (const char* key : {"1F73", "0433", "1f73"}) {
    EXPECT_EQ(environ_text.find(key), std::string::npos) << key;
  }
  for (const auto& fd : std::filesystem::directory_iterator(proc + "/fd")) {
    std::error_code ignored;
    const std::string target = std::filesystem::read_symlink(fd.path(), ignored).string();
    EXPECT_EQ(target.find("typed-ahead"), std::string::npos) << fd.path();
  }
  term.SendKey("Escape");
}

// CPU time (user and system) of a process so far, in seconds.
double CpuSeconds(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  double ticks = 0;
  for (int i = 1; i <= 15 && stat >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stod(field);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Bytes a process has written so far, to its terminal and anywhere else.
std::uint64_t BytesWritten(int pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  std::uint64_t value = 0;
  while (io >> name >> value) {
    if (name == "wchar:") return value;
  }
  return 0;
}

// As BytesWritten, once the output has been still for half a second (at most 5 s): when a
// picture first matches, a frame shown while it was drawn may be on the screen and the whole
// one still to come, which a count begun then would take for what came after.
std::uint64_t BytesWrittenOnceStill(int pid) {
  std::uint64_t before = BytesWritten(pid);
  for (int still = 0, i = 0; still < 5 && i < 50; ++i) {
    std::this_thread::sleep_for(100ms);
    const std::uint64_t bytes = BytesWritten(pid);
    still = bytes == before ? still + 1 : 0;
    before = bytes;
  }
  return before;
}

// The picture's symbols fill at least half the rows of the box and stay inside it.
bool PictureWithin(TmuxTerminal& term, int top, int left, int columns, int rows) {
  const Blocks blocks = BlocksIn(term.Capture());
  return static_cast<int>(blocks.rows.size()) >= rows / 2 && blocks.rows.front() >= top &&
         blocks.rows.back() < top + rows && blocks.first_column >= left &&
         blocks.last_column < left + columns;
}

// SIGWINCH that bring no new size (a flood of them, sent by a script or a hostile tester)
// cost next to nothing: the size is looked at once for all that have come, and the screen is
// drawn again only when the size has really changed, as it then is.
TEST(TerminalPcTest, SigwinchWithoutANewSizeDrawsNothing) {
  InstalledCopy install;
  install.Remove("PASSWORD.SCR");
  TmuxTerminal term(install.dir(), "env TALV_ADAPTER=vga TALV_GRAPHICS=symbols ./TALVSHOW.EXE", 100,
                    30);
  // 4:3 in 100 by 30 cells of unknown size: 80 by 30 from column 10.
  ASSERT_TRUE(WaitUntil([&] { return PictureWithin(term, 0, 10, 80, 30); })) << term.CaptureText();
  const auto pid = term.ProgramPid();
  ASSERT_TRUE(pid);
  const std::uint64_t bytes_before = BytesWrittenOnceStill(*pid);
  const double cpu_before = CpuSeconds(*pid);
  // Spaced out, so that the kernel does not merge them into one pending signal.
  for (int i = 0; i < 500; ++i) {
    kill(*pid, SIGWINCH);
    std::this_thread::sleep_for(1ms);
  }
  std::this_thread::sleep_for(200ms);
  const std::uint64_t flood_bytes = BytesWritten(*pid) - bytes_before;
  const double flood_cpu = CpuSeconds(*pid) - cpu_before;
  EXPECT_TRUE(PictureWithin(term, 0, 10, 80, 30)) << term.CaptureText();

  // A real resize draws the whole picture again, laid out for the new size: 60 by 23 from row 8.
  const std::uint64_t bytes_before_resize = BytesWritten(*pid);
  term.Resize(60, 40);
  ASSERT_TRUE(WaitUntil([&] { return PictureWithin(term, 8, 0, 60, 23); })) << term.CaptureText();
  std::this_thread::sleep_for(200ms);
  const std::uint64_t resize_bytes = BytesWritten(*pid) - bytes_before_resize;
  EXPECT_LT(flood_bytes, resize_bytes / 2) << "500 SIGWINCH drew the picture again";
  // Recorded, not bounded: the CPU that 500 wake-ups take depends on the build and the load.
  RecordProperty("flood_bytes", std::to_string(flood_bytes));
  RecordProperty("resize_bytes", std::to_string(resize_bytes));
  RecordProperty("flood_cpu", std::to_string(flood_cpu));
}

// Resizes in a burst, as a window dragged to a new size sends them, draw the picture once, at
// the size they end at: not a picture for each.
TEST(TerminalPcTest, AResizeBurstDrawsThePictureOnce) {
  InstalledCopy install;
  install.Remove("PASSWORD.SCR");
  TmuxTerminal term(install.dir(), "env TALV_ADAPTER=vga TALV_GRAPHICS=symbols ./TALVSHOW.EXE", 100,
                    30);
  ASSERT_TRUE(WaitUntil([&] { return PictureWithin(term, 0, 10, 80, 30); })) << term.CaptureText();
  const auto pid = term.ProgramPid();
  ASSERT_TRUE(pid);
  std::uint64_t before = BytesWrittenOnceStill(*pid);
  for (int i = 0; i < 10; ++i) {
    term.Resize(90 + i, 30 + i);
    std::this_thread::sleep_for(40ms);
  }
  term.Resize(60, 40);
  ASSERT_TRUE(WaitUntil([&] { return PictureWithin(term, 8, 0, 60, 23); })) << term.CaptureText();
  std::this_thread::sleep_for(400ms);
  const std::uint64_t burst_bytes = BytesWritten(*pid) - before;

  // One resize alone, to a picture larger than the burst's last (80 by 30 cells, not 60 by 23).
  before = BytesWritten(*pid);
  term.Resize(100, 30);
  ASSERT_TRUE(WaitUntil([&] { return PictureWithin(term, 0, 10, 80, 30); })) << term.CaptureText();
  std::this_thread::sleep_for(400ms);
  const std::uint64_t single_bytes = BytesWritten(*pid) - before;
  // tmux itself passes a burst on as a SIGWINCH every quarter of a second or so, which the
  // terminal PC would draw as three pictures; it draws one, two on a machine so slow that
  // tmux's timer comes late.
  EXPECT_LT(burst_bytes, 2 * single_bytes) << "a burst of 11 resizes drew a picture for each";
  RecordProperty("burst_bytes", std::to_string(burst_bytes));
  RecordProperty("single_bytes", std::to_string(single_bytes));
}

// A program asleep until a key comes still draws the frame that a resize put off until the
// size settled: the key is not what wakes it.
TEST(TerminalPcTest, AFramePutOffByAResizeIsDrawnWhileTheProgramWaitsForAKey) {
  InstalledCopy install;
  TmuxTerminal term(install.dir(),
                    std::string("env KEY_WAIT_GRAPHICS=1 TALV_GRAPHICS=symbols ") + TALV_KEY_WAIT,
                    100, 30);
  ASSERT_TRUE(WaitUntil([&] { return PictureWithin(term, 0, 10, 80, 30); })) << term.CaptureText();
  term.Resize(60, 40);
  EXPECT_TRUE(WaitUntil([&] { return PictureWithin(term, 8, 0, 60, 23); })) << term.CaptureText();
}

// A program whose machine has no picture output (as the lock's has none) says so in a graphics
// mode, rather than leave the terminal as it was.
TEST(TerminalPcTest, AMachineWithoutPicturesSaysSoInAGraphicsMode) {
  InstalledCopy install;
  TmuxTerminal term(install.dir(),
                    std::string("env KEY_WAIT_GRAPHICS=1 KEY_WAIT_NO_PICTURES=1 ") + TALV_KEY_WAIT,
                    100, 30);
  EXPECT_TRUE(WaitUntil([&] {
    return term.CaptureText().find("This program shows no pictures on a terminal.") !=
           std::string::npos;
  })) << term.CaptureText();
}

// A program that only polls the tick count, with a 1Ch handler writing video memory on every
// tick, leaves the machine idle between the ticks: the terminal PC sleeps instead of spinning.
// (tools/measure-tick-poll-cpu measures it; this only guards against a spin.)
TEST(TerminalPcTest, PollingTheTickCountLeavesTheHostIdle) {
  InstalledCopy install;
  TmuxTerminal term(install.dir(), std::string("env TICK_POLL_SECONDS=6 ") + TALV_TICK_POLL);
  const auto pid = term.ProgramPid();
  ASSERT_TRUE(pid);
  std::this_thread::sleep_for(1s);
  const double before = CpuSeconds(*pid);
  std::this_thread::sleep_for(4s);
  const double used = CpuSeconds(*pid) - before;
  EXPECT_LT(used / 4, 0.25) << "a spinning poll takes a whole core";
  EXPECT_EQ(term.WaitForExit(10s), 0);
  RecordProperty("cpu_share", std::to_string(used / 4));
}

}  // namespace
}  // namespace e2e
