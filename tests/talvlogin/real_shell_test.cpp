/*
 * Checks which shell is run behind this program and which arguments it gets. RealShellPath picks
 * the path from the settings' shell, the account's shell and a flag saying that the account's
 * shell is this program. ShellArguments then turns this program's own arguments, and under --ssh
 * the client's command, into the shell's. Both are called here on plain values, so no shell is
 * started.
 */
#include "talvlogin/real_shell.h"

#include <gtest/gtest.h>

namespace login {
namespace {

TEST(RealShellTest, TheSettingsShellThenTheAccountsUnlessItIsThisProgram) {
  EXPECT_EQ(RealShellPath("/bin/zsh", "/bin/bash", false), "/bin/zsh");
  EXPECT_EQ(RealShellPath("/bin/zsh", "/opt/talv/talvlogin", true), "/bin/zsh");
  EXPECT_EQ(RealShellPath("", "/bin/bash", false), "/bin/bash");
  // chsh made this program the account's shell: starting it again would lock forever.
  EXPECT_EQ(RealShellPath("", "/opt/talv/talvlogin", true), "/bin/sh");
  EXPECT_EQ(RealShellPath("", "", false), "/bin/sh");
}

// A null ssh_command stands for no client command. In shell_arguments the first entry is the
// shell's own name, where a leading dash asks for a login shell.
struct Call {
  const char* name;
  std::vector<std::string> call;
  const char* ssh_command;
  std::vector<std::string> shell_arguments;
};

TEST(RealShellTest, TheShellIsStartedAsTheLoginStartedThisProgram) {
  const Call cases[] = {
      {"login", {"-talvlogin"}, nullptr, {"-bash"}},
      {"by hand", {"/opt/talv/talvlogin"}, nullptr, {"bash"}},
      {"sshd command", {"talvlogin", "-c", "ls -l"}, nullptr, {"bash", "-c", "ls -l"}},
      {"su - with a command", {"-talvlogin", "-c", "id"}, nullptr, {"-bash", "-c", "id"}},
      {"ForceCommand session", {"/opt/talv/talvlogin", "--ssh"}, nullptr, {"-bash"}},
      {"ForceCommand command", {"talvlogin", "--ssh"}, "scp -t x", {"bash", "-c", "scp -t x"}},
      // Only after --ssh is the client's command taken: a login never runs it by itself.
      {"stray variable", {"-talvlogin"}, "rm -rf ~", {"-bash"}},
  };
  for (const Call& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto arguments = ShellArguments("/bin/bash", c.call, c.ssh_command, error);
    // Stops before an empty result would be dereferenced below.
    ASSERT_TRUE(arguments) << error;
    EXPECT_EQ(*arguments, c.shell_arguments);
  }
}

TEST(RealShellTest, NothingMayFollowTheSshOption) {
  std::string error;
  EXPECT_FALSE(ShellArguments("/bin/sh", {"talvlogin", "--ssh", "-c", "id"}, nullptr, error));
  EXPECT_EQ(error, "--ssh takes nothing after it");
}

}  // namespace
}  // namespace login
