/*
 * Picks the shell to start and builds its arguments from this program's own, so that the shell
 * starts in the form, login or command, that the caller used.
 */
#include "talvlogin/real_shell.h"

namespace login {
namespace {

std::string BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::string RealShellPath(std::string_view configured, std::string_view account_shell,
                          bool account_shell_is_this_program) {
  if (!configured.empty()) return std::string(configured);
  if (!account_shell.empty() && !account_shell_is_this_program) return std::string(account_shell);
  return "/bin/sh";
}

// With /bin/bash as the shell, a call of "-sh" alone gives "-bash", and "sh -c ls" gives "bash -c
// ls".
std::optional<std::vector<std::string>> ShellArguments(std::string_view shell,
                                                       const std::vector<std::string>& call,
                                                       const char* ssh_command,
                                                       std::string& error) {
  const std::string name = BaseName(shell);
  if (call.size() >= 2 && call[1] == kSshOption) {
    if (call.size() > 2) {
      error = std::string(kSshOption) + " takes nothing after it";
      return std::nullopt;
    }
    // Only null means a session without a command; an empty command still goes to -c.
    if (ssh_command != nullptr) return std::vector<std::string>{name, "-c", ssh_command};
    return std::vector<std::string>{"-" + name};
  }
  const bool login_shell = !call.empty() && call[0].starts_with('-');
  std::vector<std::string> arguments{login_shell ? "-" + name : name};
  // The size check keeps an empty call from reaching begin() + 1, which would lie past its end.
  if (call.size() > 1) arguments.insert(arguments.end(), call.begin() + 1, call.end());
  return arguments;
}

}  // namespace login
