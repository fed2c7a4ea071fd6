// talvlogin as installed, as an account's login shell in a real terminal, started as login(1)
// starts a shell: the keys that a user holds from the login's first moment never give a shell
// without the password, and the right password gives the real shell as the login asked for it.
#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/installed_copy.h"
#include "tests/e2e/lock_texts.h"
#include "tests/harness/terminals/tmux_terminal.h"

namespace e2e {

using namespace harness;
namespace {

using namespace std::chrono_literals;

constexpr char kPassword[] = "pw";
constexpr char kMissingFiles[] = "The needed files were not located";
constexpr char kWaiting[] = "waiting for the login";
constexpr char kShellRuns[] = "THE REAL SHELL RUNS";

void WriteFile(const std::filesystem::path& file, const std::string& text, mode_t mode) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  chmod(file.c_str(), mode);
}

// What the real shell found when it started: its arguments, its ignored signals, the tty modes.
struct ShellStart {
  std::vector<std::string> arguments;
  unsigned long long ignored_signals = 0;
  bool terminal_signals = false;  // stty's isig
};

// A key held down: sent about 30 times a second from a thread of its own while the holder lives.
class HeldKey {
 public:
  HeldKey(TmuxTerminal& term, const std::string& key)
      : thread_([this, &term, key] {
          while (!released_) {
            term.SendKey(key);
            std::this_thread::sleep_for(33ms);
          }
        }) {}
  ~HeldKey() {
    released_ = true;
    thread_.join();
  }
  HeldKey(const HeldKey&) = delete;
  HeldKey& operator=(const HeldKey&) = delete;

 private:
  std::atomic<bool> released_{false};
  std::thread thread_;
};

class LoginTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install_.WritePassword(kPassword);
    WriteSettings("");
  }

  void WriteSettings(const std::string& more) {
    WriteFile(install_ / "talvlogin.conf",
              "# The test's installation and its real shell.\n"
              "directory = " +
                  install_.dir().string() +
                  "\n"
                  "shell = " TALV_REAL_SHELL
                  "\n"
                  "record = " +
                  (install_ / "failures").string() + "\n" + more,
              0644);
  }

  // The login program started as login(1) starts a shell (as `name`, with the arguments),
  // once the test says go (Go()).
  std::unique_ptr<TmuxTerminal> StartLogin(const std::string& name = "-talvlogin",
                                           const std::vector<std::string>& arguments = {},
                                           const std::vector<std::string>& environment = {}) {
    std::filesystem::remove(install_ / "shell-start");
    std::filesystem::remove(install_ / "login-end");
    std::vector<std::string> words{TALV_LOGIN_START, (install_ / "talvlogin").string(), name};
    words.insert(words.end(), arguments.begin(), arguments.end());
    auto term =
        std::make_unique<TmuxTerminal>(install_.dir(), TmuxTerminal::Direct{words, environment});
    EXPECT_TRUE(term->WaitFor(kWaiting)) << term->CaptureText();
    return term;
  }
  static void Go(TmuxTerminal& term) {
    auto pid = term.ProgramPid();
    ASSERT_TRUE(pid);
    kill(*pid, SIGUSR1);
  }

  // The real shell notes in the current directory, which the login leaves as it found it.
  bool ShellStarted() const { return std::filesystem::exists(install_ / "shell-start"); }
  // How the login program ended, as the login that started it saw it: "exit 1", "signal 2".
  std::optional<std::string> LoginEnd() const {
    if (!std::filesystem::exists(install_ / "login-end")) return std::nullopt;
    std::string end = install_.ReadFile("login-end");
    if (!end.empty() && end.back() == '\n') end.pop_back();
    return end;
  }
  std::optional<std::string> WaitForLoginEnd() const {
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (!LoginEnd() && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(50ms);
    }
    return LoginEnd();
  }
  ShellStart ReadShellStart() const {
    std::istringstream in(install_.ReadFile("shell-start"));
    ShellStart start;
    std::string line;
    while (std::getline(in, line) && !line.empty()) start.arguments.push_back(line);
    std::string word;
    while (in >> word) {
      if (word == "SigIgn:") in >> std::hex >> start.ignored_signals >> std::dec;
      if (word == "isig") start.terminal_signals = true;
    }
    return start;
  }

  // From the lock screen to an empty entry at the prompt, or a moment at the prompt.
  static void ToThePrompt(TmuxTerminal& term) {
    if (term.CaptureText().find(kPrompt) == std::string::npos) {
      term.SendKey("x");
      ASSERT_TRUE(term.WaitFor(kPrompt)) << term.CaptureText();
    }
    std::this_thread::sleep_for(300ms);
  }
  // From the lock screen or the prompt (with whatever held keys typed) to the real shell: one
  // entry is given up with ENTER, then the password.
  void Unlock(TmuxTerminal& term) {
    ToThePrompt(term);
    term.SendKey("Enter");
    ASSERT_TRUE(term.WaitFor(kDenied)) << term.CaptureText();
    EXPECT_FALSE(ShellStarted());
    term.SendKey("Space");
    ASSERT_TRUE(term.WaitFor(kPrompt)) << term.CaptureText();
    term.TypeLine(kPassword);
    ASSERT_TRUE(term.WaitFor(kPermitted)) << term.CaptureText();
    ASSERT_TRUE(term.WaitFor(kShellRuns)) << term.CaptureText();
  }

  // From the lock screen or the prompt: a wrong password typed, and its denial seen.
  static void TypeWrong(TmuxTerminal& term) {
    ToThePrompt(term);
    term.TypeLine("wrong");
    ASSERT_TRUE(term.WaitFor(kDenied)) << term.CaptureText();
  }
  // As TypeWrong, and the denial ended.
  static void EnterWrong(TmuxTerminal& term) {
    TypeWrong(term);
    term.SendKey("Space");
    ASSERT_TRUE(term.WaitFor(kPrompt)) << term.CaptureText();
  }
  // A login started, and given three wrong passwords: the account's lock-out, the login ended.
  void LockOut(TmuxTerminal& term) {
    Go(term);
    ASSERT_TRUE(term.WaitFor(kLocked)) << term.CaptureText();
    EnterWrong(term);
    EnterWrong(term);
    term.TypeLine("wrong");
    ExpectRefused(term, kTooManyWrong);
  }
  // The login ended with exit code 1 and a line that has the text.
  void ExpectRefused(TmuxTerminal& term, const std::string& text) {
    EXPECT_EQ(WaitForLoginEnd(), "exit 1") << term.CaptureText();
    std::string screen = term.CaptureText();
    std::erase(screen, '\n');
    EXPECT_NE(screen.find(text), std::string::npos) << screen;
    EXPECT_FALSE(ShellStarted());
  }

  InstalledCopy install_;
};

// The signals that the real shell must not find ignored.
constexpr int kKeyboardSignals[] = {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU};

void ExpectTheShellStartedClean(const ShellStart& start) {
  for (int number : kKeyboardSignals) {
    EXPECT_EQ(start.ignored_signals >> (number - 1) & 1, 0u) << "signal " << number;
  }
  EXPECT_TRUE(start.terminal_signals);
}

// How the login started the login program, and how the real shell is started after the lock.
struct StartCase {
  const char* name;
  std::string program_name;
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
  std::vector<std::string> shell_arguments;
};
void PrintTo(const StartCase& c, std::ostream* out) {
  *out << c.name;
}

class LoginStartTest : public LoginTerminalTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LoginStartTest, TheRightPasswordStartsTheRealShellAsTheLoginAskedForIt) {
  const StartCase& c = GetParam();
  auto term = StartLogin(c.program_name, c.arguments, c.environment);
  Go(*term);
  ASSERT_TRUE(term->WaitFor(kLocked)) << term->CaptureText();
  std::this_thread::sleep_for(500ms);
  EXPECT_FALSE(ShellStarted());
  Unlock(*term);
  ShellStart start = ReadShellStart();
  EXPECT_EQ(start.arguments, c.shell_arguments);
  ExpectTheShellStartedClean(start);
}

INSTANTIATE_TEST_SUITE_P(
    Logins, LoginStartTest,
    ::testing::Values(
        StartCase{"Login", "-talvlogin", {}, {}, {"-e2e_real_shell"}},
        StartCase{
            "SshdCommand", "talvlogin", {"-c", "ls -l"}, {}, {"e2e_real_shell", "-c", "ls -l"}},
        StartCase{"ForceCommandSession", "talvlogin", {"--ssh"}, {}, {"-e2e_real_shell"}},
        StartCase{"ForceCommandWithTheClientsCommand",
                  "talvlogin",
                  {"--ssh"},
                  {"SSH_ORIGINAL_COMMAND=ls -l"},
                  {"e2e_real_shell", "-c", "ls -l"}}),
    [](const auto& param) { return std::string(param.param.name); });

// A lock that does not end well, or cannot be started, ends the login: no shell.
struct FailureCase {
  const char* name;
  void (*prepare)(InstalledCopy& install);
  std::string settings;
  bool lock_shows;
};
void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

class LoginFailureTest : public LoginTerminalTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoginFailureTest, EndsTheLoginWithoutAShell) {
  const FailureCase& c = GetParam();
  WriteSettings(c.settings);
  c.prepare(install_);
  auto term = StartLogin();
  Go(*term);
  if (c.lock_shows) {
    ASSERT_TRUE(term->WaitFor(kLocked)) << term->CaptureText();
    // The login's session is the pane's.
    const std::string kill_the_lock =
        "pkill -TERM -x -s " + std::to_string(*term->ProgramPid()) + " TALVGATE.EXE";
    ASSERT_EQ(std::system(kill_the_lock.c_str()), 0);
  }
  EXPECT_EQ(WaitForLoginEnd(), "exit 1") << term->CaptureText();
  // The line that says why may wrap.
  std::string screen = term->CaptureText();
  std::erase(screen, '\n');
  EXPECT_NE(screen.find("; the login ends"), std::string::npos) << screen;
  EXPECT_FALSE(ShellStarted());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, LoginFailureTest,
    ::testing::Values(
        FailureCase{"TalvgateEndedByASignal", [](InstalledCopy&) {}, "", true},
        FailureCase{"TalvgateMissing", [](InstalledCopy& i) { i.Remove("TALVGATE.EXE"); }, "",
                    false},
        FailureCase{"SettingsThatOthersMayWrite",
                    [](InstalledCopy& i) { chmod((i / "talvlogin.conf").c_str(), 0666); }, "",
                    false},
        FailureCase{"APasswordFileThatOthersMayWrite",
                    [](InstalledCopy& i) { chmod((i / "PASSWORD.SCR").c_str(), 0664); }, "", false},
        FailureCase{"AMistypedSetting", [](InstalledCopy&) {}, "stirct = yes\n", false},
        FailureCase{"StrictAndKlampoSaysTalvgateWouldNotLock",
                    [](InstalledCopy& i) { i.Remove("TALVSET.EXE"); }, "strict = yes\n", false}),
    [](const auto& param) { return std::string(param.param.name); });

// The missing-files notice ends TALVGATE with exit code 0, as the README's simple recipe
// takes it: the shell starts once a key is pressed.
TEST_F(LoginTerminalTest, TheMissingFilesNoticeLetsTheShellStart) {
  install_.Remove("KLAMPO.EXE");
  auto term = StartLogin();
  Go(*term);
  ASSERT_TRUE(term->WaitFor(kMissingFiles)) << term->CaptureText();
  EXPECT_FALSE(ShellStarted());
  term->SendKey("Space");
  ASSERT_TRUE(term->WaitFor(kShellRuns)) << term->CaptureText();
}

struct HeldKeyCase {
  const char* name;
  const char* tmux_key;
  int signal;  // the one that the key sends while the terminal's signal keys are on
};
void PrintTo(const HeldKeyCase& c, std::ostream* out) {
  *out << c.name;
}

class HeldKeyLoginTest : public LoginTerminalTest,
                         public ::testing::WithParamInterface<HeldKeyCase> {};

// A stopped process of the login's session, with the signals it ignores as /proc gives them.
struct Stopped {
  int pid;
  unsigned long long ignored;
  std::string name;
};
std::optional<Stopped> StoppedProcess(int session) {
  std::istringstream processes(RunCommand("ps -o pid=,stat= -s " + std::to_string(session)));
  int pid;
  std::string state;
  while (processes >> pid >> state) {
    if (state.front() != 'T') continue;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (!line.starts_with("SigIgn:")) continue;
      std::string name;
      std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), name);
      return Stopped{pid, std::stoull(line.substr(7), nullptr, 16), name};
    }
  }
  return std::nullopt;
}

// All through the lock the login itself ignores the keyboard's signals: one that reaches it
// (from the terminal while its signal keys are on, before the lock and after it) neither ends
// nor stops it, and the password still gives the shell, which finds them at their defaults.
TEST_F(LoginTerminalTest, TheKeyboardsSignalsNeitherEndNorStopTheLogin) {
  auto term = StartLogin();
  Go(*term);
  ASSERT_TRUE(term->WaitFor(kLocked)) << term->CaptureText();
  const std::string login =
      RunCommand("pgrep -x -s " + std::to_string(*term->ProgramPid()) + " talvlogin");
  ASSERT_FALSE(login.empty());
  const int pid = std::stoi(login);
  for (int number : kKeyboardSignals) {
    SCOPED_TRACE("signal " + std::to_string(number));
    ASSERT_EQ(kill(pid, number), 0);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(LoginEnd(), std::nullopt);
    EXPECT_FALSE(StoppedProcess(*term->ProgramPid()).has_value());
  }
  EXPECT_FALSE(ShellStarted());
  Unlock(*term);
  ExpectTheShellStartedClean(ReadShellStart());
}

// A lock-out outlives its login: the next logins are refused without a lock until the
// configured time has passed, and then the password opens again.
TEST_F(LoginTerminalTest, ALockOutRefusesTheNextLoginsForTheConfiguredTime) {
  WriteSettings("lock_out = 4\n");
  auto term = StartLogin();
  LockOut(*term);
  const auto locked_out = std::chrono::steady_clock::now();

  term = StartLogin();
  Go(*term);
  ExpectRefused(*term, kTooManyWrong);
  EXPECT_EQ(term->CaptureText().find(kLocked), std::string::npos);

  std::this_thread::sleep_until(locked_out + 5s);
  term = StartLogin();
  Go(*term);
  ASSERT_TRUE(term->WaitFor(kLocked)) << term->CaptureText();
  Unlock(*term);
}

// A lock that waits at its prompt while a login beside it brings a lock-out compares no more:
// even the right password never gets the access screen, and the login ends.
TEST_F(LoginTerminalTest, ALockOutEndsTheLocksThatWereAlreadyRunning) {
  auto waiting = StartLogin();
  Go(*waiting);
  ASSERT_TRUE(waiting->WaitFor(kLocked)) << waiting->CaptureText();
  ToThePrompt(*waiting);

  auto term = StartLogin();
  LockOut(*term);

  std::filesystem::remove(install_ / "login-end");
  // Everything the terminal is sent from now: the screen that the login's end leaves would not
  // show a screen drawn for a moment before it.
  waiting->RecordOutput(install_ / "output");
  waiting->TypeLine(kPassword);
  ExpectRefused(*waiting, kTooManyWrong);
  const std::string output = InstalledCopy::ReadBytes(install_ / "output");
  EXPECT_NE(output.find('*'), std::string::npos) << "the typed password's stars were not seen";
  EXPECT_EQ(output.find("PERMITTED"), std::string::npos);
}

// Wrong passwords count across logins, whether the login ends by a hang-up after its denial
// (ssh's connection dropped) or goes on: the third ends the lock that it was typed in.
TEST_F(LoginTerminalTest, WrongPasswordsAreCountedAcrossLoginsThatHangUp) {
  auto term = StartLogin();
  Go(*term);
  ASSERT_TRUE(term->WaitFor(kLocked)) << term->CaptureText();
  EnterWrong(*term);
  TypeWrong(*term);
  term->Close();  // the terminal goes away with the denial on it

  term = StartLogin();
  Go(*term);
  ASSERT_TRUE(term->WaitFor(kLocked)) << term->CaptureText();
  ToThePrompt(*term);
  term->TypeLine("wrong");
  ExpectRefused(*term, kTooManyWrong);
}

// Ten logins with the key held from before the login program starts until the lock shows and a
// second after: each shows the lock, and only the password gives the shell. The one way out
// that is allowed is the key's own signal ending or stopping the process before the login
// program's first instruction (while the kernel and the dynamic loader start it, with the
// default actions that the login put back): no code can run earlier, it ends the login, and it
// is rare, so most logins must lock. A stopped process shows which: before the first
// instruction it does not yet ignore the signal. (On a loaded machine the moment is longer:
// one login in ten or twenty.)
TEST_P(HeldKeyLoginTest, NeverAShellWithoutThePasswordAndTheLockAlwaysComes) {
  const HeldKeyCase& key = GetParam();
  int locked = 0;
  for (int login = 1; login <= 10; ++login) {
    SCOPED_TRACE("login " + std::to_string(login));
    auto term = StartLogin();
    bool lock_seen = false;
    std::optional<std::string> ended;
    {
      HeldKey held(*term, key.tmux_key);
      std::this_thread::sleep_for(200ms);
      Go(*term);
      const auto limit = std::chrono::steady_clock::now() + 15s;
      while (!lock_seen && !ended && std::chrono::steady_clock::now() < limit) {
        const std::string screen = term->CaptureText();
        lock_seen =
            screen.find(kLocked) != std::string::npos || screen.find(kPrompt) != std::string::npos;
        if (!lock_seen) ended = LoginEnd();
        if (std::optional<Stopped> stopped = StoppedProcess(*term->ProgramPid());
            !lock_seen && stopped) {
          ASSERT_EQ(key.signal, SIGTSTP) << "a process of the login stopped";
          ASSERT_EQ(stopped->ignored >> (SIGTSTP - 1) & 1, 0u) << "stopped, ignoring Ctrl-Z";
          kill(stopped->pid, SIGKILL);
          ended = "stopped before its first instruction (" + stopped->name + ")";
        }
        std::this_thread::sleep_for(20ms);
      }
      if (lock_seen) std::this_thread::sleep_for(1s);
      EXPECT_FALSE(ShellStarted()) << term->CaptureText();
    }
    if (ended) {
      if (!ended->starts_with("stopped before its first instruction")) {
        EXPECT_EQ(*ended, "signal " + std::to_string(key.signal)) << term->CaptureText();
      }
      EXPECT_FALSE(ShellStarted());
      std::printf("login %d ended before the login program's first instruction: %s\n", login,
                  ended->c_str());
      continue;
    }
    ASSERT_TRUE(lock_seen) << "no lock screen while " << key.name << " was held:\n"
                           << term->CaptureText() << "the login's processes:\n"
                           << RunCommand("ps -o pid,pgid,stat,wchan:20,args -s " +
                                         std::to_string(*term->ProgramPid()));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(LoginEnd(), std::nullopt);
    EXPECT_FALSE(ShellStarted());
    Unlock(*term);
    ShellStart start = ReadShellStart();
    EXPECT_EQ(start.arguments, std::vector<std::string>{"-e2e_real_shell"});
    ExpectTheShellStartedClean(start);
    ++locked;
  }
  EXPECT_GT(locked, 5);
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKeyLoginTest,
                         ::testing::Values(HeldKeyCase{"Ctrl-C", "C-c", SIGINT},
                                           HeldKeyCase{"Ctrl-Z", "C-z", SIGTSTP},
                                           HeldKeyCase{"Ctrl-backslash", "'C-\\'", SIGQUIT}),
                         [](const auto& param) {
                           std::string name = param.param.name;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace e2e
