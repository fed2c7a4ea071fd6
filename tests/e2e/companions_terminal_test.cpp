// TALVSET and KLAMPO as installed, in a real terminal, with TALVGATE after them.
#include <signal.h>

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/e2e/installed_copy.h"
#include "tests/harness/terminals/tmux_terminal.h"

namespace e2e {

using namespace harness;
namespace {

using namespace std::chrono_literals;

TEST(CompanionsTerminalTest, TalvsetSetsThePasswordThatTalvgateThenAsksFor) {
  InstalledCopy install;
  install.Remove("PASSWORD.SCR");
  {
    TmuxTerminal term(install.dir(), "./TALVSET.EXE");
    ASSERT_TRUE(term.WaitFor("Enter the new password.")) << term.CaptureText();
    term.TypeLine("Tr1cky pass");
    ASSERT_TRUE(term.WaitFor("Enter the new password once more.")) << term.CaptureText();
    term.TypeLine("Tr1cky pass");
    ASSERT_TRUE(term.WaitFor("PASSWORD SET.")) << term.CaptureText();
    EXPECT_EQ(term.WaitForExit(15s), 0);
    EXPECT_TRUE(term.TerminalRestored());
  }
  TmuxTerminal lock(install.dir(), "./TALVGATE.EXE");
  ASSERT_TRUE(lock.WaitFor("This System is  LOCKED!")) << lock.CaptureText();
  lock.SendKey("Space");
  ASSERT_TRUE(lock.WaitFor("Enter your password", 15s)) << lock.CaptureText();
  lock.TypeLine("Tr1cky pas");
  ASSERT_TRUE(lock.WaitFor("Access denied!")) << lock.CaptureText();
  lock.SendKey("Space");
  ASSERT_TRUE(lock.WaitFor("Enter your password")) << lock.CaptureText();
  lock.TypeLine("Tr1cky pass");
  ASSERT_TRUE(lock.WaitFor("ACCESS PERMITTED.")) << lock.CaptureText();
  EXPECT_EQ(lock.WaitForExit(), 0);
}

TEST(CompanionsTerminalTest, PasswordFromAScriptIsTheOneTypedAtTheLock) {
  InstalledCopy install;
  install.Remove("PASSWORD.SCR");
  {
    // The script's text is UTF-8; the lock's keys are code page 437 bytes. They must agree.
    TmuxTerminal term(install.dir(), "printf 'p\\303\\244ss w\\303\\266rd\\n' | ./TALVSET.EXE");
    EXPECT_EQ(term.WaitForExit(15s), 0) << term.CaptureText();
  }
  TmuxTerminal lock(install.dir(), "./TALVGATE.EXE");
  ASSERT_TRUE(lock.WaitFor("This System is  LOCKED!")) << lock.CaptureText();
  lock.SendKey("Space");
  ASSERT_TRUE(lock.WaitFor("Enter your password", 15s)) << lock.CaptureText();
  lock.TypeLine("p\xC3\xA4ss w\xC3\xB6rd");
  ASSERT_TRUE(lock.WaitFor("ACCESS PERMITTED.")) << lock.CaptureText();
  EXPECT_EQ(lock.WaitForExit(), 0);
}

TEST(CompanionsTerminalTest, KlampoSaysWhetherTheLockWouldLock) {
  struct Case {
    const char* name;
    bool with_password_file;
    int exit_code;
  };
  for (Case c : {Case{"complete", true, 0}, Case{"without PASSWORD.SCR", false, 1}}) {
    SCOPED_TRACE(c.name);
    InstalledCopy install;
    if (c.with_password_file)
      install.WritePassword("kept secret");
    else
      install.Remove("PASSWORD.SCR");
    TmuxTerminal term(install.dir(), "./KLAMPO.EXE");
    ASSERT_TRUE(term.WaitFor("PASSWORD.SCR")) << term.CaptureText();
    EXPECT_EQ(term.CaptureText().find("kept secret"), std::string::npos);
    term.SendKey("Space");
    EXPECT_EQ(term.WaitForExit(), c.exit_code);
    EXPECT_TRUE(term.TerminalRestored());
  }
}

// Run by a script with no terminal at all, both programs tell what they did on the script's
// outputs, in the host's text.
TEST(CompanionsTerminalTest, ScriptsWithoutATerminalReadTheOutcomeOnTheirOutputs) {
  InstalledCopy install;
  install.Remove("PASSWORD.SCR");
  const std::string cd = "cd '" + install.dir().string() + "' && ";
  const std::string run = "timeout 20 setsid -w ";
  EXPECT_EQ(
      RunCommand(cd + "echo 'pass word' | " + run + "./TALVSET.EXE >out.txt 2>err.txt; echo $?"),
      "0\n");
  EXPECT_EQ(install.ReadFile("out.txt"),
            "PASSWORD SET.\nTALVGATE now asks for the new password.\n");
  EXPECT_EQ(install.ReadFile("err.txt"), "");

  EXPECT_EQ(RunCommand(cd + "echo wrong | " + run + "./TALVSET.EXE >out.txt 2>err.txt; echo $?"),
            "1\n");
  EXPECT_EQ(install.ReadFile("err.txt"),
            "Wrong password. Nothing was changed.\n"
            "Only who knows the current password can change it.\n");

  // Text that is not UTF-8 (Latin-1's "café") is refused, never taken for another password.
  const std::string before = install.ReadFile("PASSWORD.SCR");
  EXPECT_EQ(RunCommand(cd + "printf 'pass word\\ncaf\\351\\n' | " + run +
                       "./TALVSET.EXE >out.txt 2>err.txt; echo $?"),
            "2\n");
  EXPECT_EQ(install.ReadFile("err.txt"),
            "TALVSET.EXE: the standard input is not UTF-8 text; what is not reaches the program "
            "as zero bytes\n"
            "The password holds a zero byte or a character the PC cannot show.\n"
            "Nothing was changed.\n");
  EXPECT_EQ(install.ReadFile("PASSWORD.SCR"), before);

  // A closed standard input is an empty one, as DOS knows no closed standard handle.
  EXPECT_EQ(RunCommand(cd + run + "./TALVSET.EXE <&- >out.txt 2>err.txt; echo $?"), "5\n");
  EXPECT_EQ(install.ReadFile("err.txt"),
            "The input ended before a password was given.\nNothing was changed.\n");

  // A second file that answers to PASSWORD.SCR: the host takes the one in capitals, and
  // KLAMPO names the clash.
  std::filesystem::copy_file(install / "PASSWORD.SCR", install / "password.scr");
  EXPECT_EQ(RunCommand(cd + run + "./KLAMPO.EXE </dev/null >out.txt 2>err.txt; echo $?"), "0\n");
  EXPECT_EQ(install.ReadFile("out.txt"),
            "TALVGATE will lock this PC.\n"
            "Several files answer to PASSWORD.SCR: keep one of them.\n");
  // TALVSET refuses to change either of them: its renames would meet the other one.
  const std::string capitals = install.ReadFile("PASSWORD.SCR");
  EXPECT_EQ(RunCommand(cd + "printf 'pass word\\nnew\\n' | " + run +
                       "./TALVSET.EXE >out.txt 2>err.txt; echo $?"),
            "4\n");
  EXPECT_EQ(install.ReadFile("err.txt"),
            "Several files answer to PASSWORD.SCR. Nothing was changed.\n"
            "Keep one of them, then run TALVSET again.\n");
  EXPECT_EQ(install.ReadFile("PASSWORD.SCR"), capitals);
  EXPECT_EQ(install.ReadFile("password.scr"), capitals);

  // A password file that holds more than any password is not a password nobody set: TALVSET
  // cannot ask for it, and never replaces the file.
  install.Remove("password.scr");
  install.WritePassword(std::string(300, 'w'));
  const std::string too_long = install.ReadFile("PASSWORD.SCR");
  EXPECT_EQ(RunCommand(cd + "printf 'new\\nnew\\n' | " + run +
                       "./TALVSET.EXE >out.txt 2>err.txt; echo $?"),
            "4\n");
  EXPECT_EQ(install.ReadFile("PASSWORD.SCR"), too_long);
}

// A signal that ends programs, coming once the new password file is in place, waits for the
// report: the change is told as it happened, with exit code 0.
TEST(CompanionsTerminalTest, ASignalAfterTheChangeWaitsForTheReport) {
  for (const char* signal : {"TERM", "HUP"}) {
    SCOPED_TRACE(signal);
    InstalledCopy install;
    install.Remove("PASSWORD.SCR");
    const std::string script =
        "cd '" + install.dir().string() +
        "' && echo 'pass word' > in.txt && (./TALVSET.EXE <in.txt >out.txt 2>err.txt & p=$!; "
        "while [ ! -e PASSWORD.SCR ]; do sleep 0.01; done; kill -" +
        signal + " $p; wait $p; echo $?)";
    EXPECT_EQ(RunCommand(script), "0\n");
    EXPECT_EQ(install.ReadFile("out.txt"),
              "PASSWORD SET.\nTALVGATE now asks for the new password.\n");
  }
}

// Whatever signal ends a program, the terminal is given back: its modes, the normal screen.
// TALVSET, which guards its file operations against signals, must not hold them back while it
// only waits for a key.
TEST(CompanionsTerminalTest, CompanionsGiveTheTerminalBackWhicheverSignalEndsThem) {
  InstalledCopy install;
  install.WritePassword("kept secret");
  struct Waiting {
    const char* program;
    const char* screen;
  };
  for (Waiting w : {Waiting{"./KLAMPO.EXE", "Press any key to end the check."},
                    Waiting{"./TALVSET.EXE", "Enter the current password."}}) {
    for (int number :
         {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGPWR}) {
      SCOPED_TRACE(std::string(w.program) + " " + strsignal(number));
      TmuxTerminal term(install.dir(), w.program);
      ASSERT_TRUE(term.WaitFor(w.screen)) << term.CaptureText();
      auto pid = term.ProgramPid();
      ASSERT_TRUE(pid);
      kill(*pid, number);
      EXPECT_EQ(term.WaitForExit(), 128 + number);
      EXPECT_TRUE(term.TerminalRestored());
      EXPECT_EQ(term.CaptureText().find(w.screen), std::string::npos) << term.CaptureText();
    }
  }
}

}  // namespace
}  // namespace e2e
