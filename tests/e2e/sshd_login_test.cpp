// The README's sshd recipe, as it stands there, in an sshd of the test's own on the loopback
// interface: a session over ssh gets the lock before the shell, forwarding gets nothing, and a
// lock-out over ssh refuses the next logins for the configured time.
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/installed_copy.h"
#include "tests/e2e/lock_texts.h"
#include "tests/harness/terminals/tmux_terminal.h"

namespace e2e {

using namespace harness;
namespace {

using namespace std::chrono_literals;

constexpr char kPassword[] = "pw";
// The session's remote command spells this text with a quote in the middle, so the command itself,
// if it showed on the screen, would not match; only the output of its echo does.
constexpr char kShellRuns[] = "THE ACCOUNT'S SHELL RUNS";
constexpr char kInstalled[] = "/opt/talvergardion";

// The README's sshd_config block, for the account and the installation.
std::string ReadmeSshdBlock(const std::string& account, const std::string& installation) {
  // The block runs from the exact line "Match User owner" to the closing code fence. When the
  // README has no such line the result is empty, and SetUp stops at its check for ForceCommand.
  std::ifstream readme(TALV_README);
  std::string block;
  bool inside = false;
  for (std::string line; std::getline(readme, line);) {
    if (line == "Match User owner") inside = true;
    if (inside && line.starts_with("```")) break;
    if (!inside) continue;
    for (std::size_t at; (at = line.find("owner")) != std::string::npos;) {
      line.replace(at, 5, account);
    }
    if (std::size_t at = line.find(kInstalled); at != std::string::npos) {
      // sizeof counts the terminating null too: 19 for these 18 characters, hence the 1 taken off.
      line.replace(at, sizeof kInstalled - 1, installation);
    }
    block += line + "\n";
  }
  return block;
}

// A port that nothing listens on now.
int FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero here, which asks the kernel to choose a free one at bind; getsockname then
  // reads the choice back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  const bool found = bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                     getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0;
  close(probe);
  EXPECT_TRUE(found) << "no free port on the loopback interface";
  return ntohs(address.sin_port);
}

class SshdLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(TALV_SSHD, X_OK) != 0) GTEST_SKIP() << "no sshd at " TALV_SSHD;
    // sshd logs another account in only as root; the tests log in as themselves.
    if (getuid() != 0) GTEST_SKIP() << "sshd runs as root only";
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    account_ = account->pw_name;
    install_.WritePassword(kPassword);
    std::ofstream(install_ / "talvlogin.conf")
        << "directory = " << install_.dir().string()
        << "\nrecord = " << (install_ / "failures").string() << "\nlock_out = 4\n";
    keys_ = install_ / "ssh";
    std::filesystem::create_directory(keys_);
    // The word done is printed only when both key pairs were made, so comparing the output checks
    // both commands at once.
    ASSERT_EQ(RunCommand("ssh-keygen -q -t ed25519 -N '' -f " + (keys_ / "host").string() +
                         " && ssh-keygen -q -t ed25519 -N '' -f " + (keys_ / "client").string() +
                         " && echo done"),
              "done\n");
    std::filesystem::copy_file(keys_ / "client.pub", keys_ / "authorized_keys");
    const std::string block = ReadmeSshdBlock(account_, install_.dir().string());
    ASSERT_NE(block.find("ForceCommand"), std::string::npos) << block;
    port_ = FreePort();
    // The README's block goes last because a Match section reaches to the next Match or the end of
    // the file: a setting written after it would apply to that account's sessions only.
    std::ofstream(keys_ / "sshd_config")
        << "Port " << port_ << "\nListenAddress 127.0.0.1\nHostKey " << (keys_ / "host").string()
        << "\nAuthorizedKeysFile " << (keys_ / "authorized_keys").string()
        << "\nPasswordAuthentication no\nKbdInteractiveAuthentication no\nUsePAM no\n"
           "PermitRootLogin yes\nStrictModes no\nPidFile "
        << (keys_ / "sshd.pid").string() << "\n"
        << block;
    std::filesystem::create_directories("/run/sshd");  // its privilege separation's
    // sshd puts itself in the background, so this returns while the daemon may still be starting.
    // The loop below gives it up to 2 seconds (100 times 20 ms) to write its pid file, which
    // TearDown also needs.
    ASSERT_EQ(std::system((std::string(TALV_SSHD) + " -f " + (keys_ / "sshd_config").string() +
                           " -E " + (keys_ / "sshd.log").string())
                              .c_str()),
              0);
    for (int i = 0; i < 100 && !std::filesystem::exists(keys_ / "sshd.pid"); ++i) {
      std::this_thread::sleep_for(20ms);
    }
  }
  void TearDown() override {
    // TearDown runs even when SetUp skipped or failed half-way, so there may be no daemon to end.
    if (std::filesystem::exists(keys_ / "sshd.pid")) {
      kill(std::stoi(install_.ReadFile("ssh/sshd.pid")), SIGTERM);
    }
  }

  // Ends with the destination, so whatever a caller appends is the remote command. The host key is
  // new for each test, so none is remembered, and BatchMode makes ssh fail where it would
  // otherwise ask.
  std::string Ssh(const std::string& options) const {
    return "ssh -q -i " + (keys_ / "client").string() + " -p " + std::to_string(port_) +
           " -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o BatchMode=yes " +
           options + " " + account_ + "@127.0.0.1";
  }
  // A session with a terminal that runs a command: the shell's word, then a pause to be seen.
  std::unique_ptr<TmuxTerminal> Session() const {
    return std::make_unique<TmuxTerminal>(
        install_.dir(), Ssh("-tt") + " \"echo \\\"THE ACCOUNT'S \\\"SHELL RUNS; sleep 5\"");
  }
  // Presses a key only when the prompt is not up yet. A failed ASSERT leaves this helper alone;
  // the calling test goes on to its own next check.
  static void Enter(TmuxTerminal& term, const std::string& password) {
    if (term.CaptureText().find(kPrompt) == std::string::npos) {
      term.SendKey("x");
      ASSERT_TRUE(term.WaitFor(kPrompt)) << term.CaptureText();
    }
    std::this_thread::sleep_for(300ms);
    term.TypeLine(password);
  }
  static void ExpectRefused(TmuxTerminal& term) {
    ASSERT_TRUE(term.WaitForExit(15s)) << term.CaptureText();
    std::string screen = term.CaptureText();
    // A message longer than the pane is wide is broken over rows; joining them lets the search
    // find it whole.
    std::erase(screen, '\n');
    EXPECT_NE(screen.find(kTooManyWrong), std::string::npos) << screen;
    EXPECT_EQ(screen.find(kShellRuns), std::string::npos) << screen;
  }

  InstalledCopy install_;
  std::filesystem::path keys_;
  std::string account_;
  int port_ = 0;
};

TEST_F(SshdLoginTest, ASessionGetsTheLockBeforeTheShell) {
  auto term = Session();
  ASSERT_TRUE(term->WaitFor(kLocked, 20s)) << term->CaptureText();
  // Time for a shell that had wrongly started to print its text, without which the check for its
  // absence would prove little.
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(term->CaptureText().find(kShellRuns), std::string::npos);
  Enter(*term, kPassword);
  EXPECT_TRUE(term->WaitFor(kShellRuns)) << term->CaptureText();
}

// Forwarding runs no shell and no forced command: the recipe's DisableForwarding refuses it.
TEST_F(SshdLoginTest, ForwardingIsRefused) {
  // The target is sshd's own port, where something surely listens, so the failure comes from the
  // refusal. 255 is ssh's exit status for an error of its own.
  EXPECT_EQ(RunCommand(Ssh("-W 127.0.0.1:" + std::to_string(port_)) + " </dev/null; echo $?"),
            "255\n");
  const int local = FreePort();
  // The login itself succeeds and ssh listens locally; sshd refuses only when a connection comes
  // through. The one made below must therefore precede the reading of the log.
  TmuxTerminal forward(install_.dir(), Ssh("-N -L " + std::to_string(local) +
                                           ":127.0.0.1:" + std::to_string(port_)));
  std::this_thread::sleep_for(2s);
  // Through the tunnel, sshd's own greeting would come back.
  EXPECT_EQ(RunCommand("timeout 5 bash -c 'exec 3<>/dev/tcp/127.0.0.1/" + std::to_string(local) +
                       "; head -c 4 <&3' 2>/dev/null"),
            "");
  // Empty output alone would also come from a tunnel that never opened; the log shows that sshd
  // refused it.
  std::string log = install_.ReadFile("ssh/sshd.log");
  EXPECT_NE(log.find("refused local port forward"), std::string::npos) << log;
}

TEST_F(SshdLoginTest, ALockOutOverSshRefusesTheNextLoginsForTheConfiguredTime) {
  auto term = Session();
  ASSERT_TRUE(term->WaitFor(kLocked, 20s)) << term->CaptureText();
  for (int wrong = 1; wrong <= 2; ++wrong) {
    Enter(*term, "wrong");
    ASSERT_TRUE(term->WaitFor(kDenied)) << term->CaptureText();
    term->SendKey("Space");
  }
  // The third wrong password brings the lock-out, so this one is followed by a refusal and not by
  // another denial.
  Enter(*term, "wrong");
  // Taken before the refusals are checked, so their time counts towards the 5 seconds waited
  // below, which outlast the lock_out of 4 in the configuration. The second session has to reach
  // the lock within those 4, so nothing slow belongs in between.
  const auto locked_out = std::chrono::steady_clock::now();
  ExpectRefused(*term);

  term = Session();
  ExpectRefused(*term);
  EXPECT_EQ(term->CaptureText().find(kLocked), std::string::npos);

  std::this_thread::sleep_until(locked_out + 5s);
  term = Session();
  ASSERT_TRUE(term->WaitFor(kLocked, 20s)) << term->CaptureText();
  Enter(*term, kPassword);
  EXPECT_TRUE(term->WaitFor(kShellRuns)) << term->CaptureText();
}

}  // namespace
}  // namespace e2e
