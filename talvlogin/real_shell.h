// What the login program becomes once the lock has ended well: the real shell, started as the
// login started this program. A login (login, su -) names its shell "-sh"; sshd runs
// "sh -c COMMAND" for a command and "-sh" for a session, and, with a ForceCommand, the
// account's shell with "-c FORCECOMMAND" and the client's command in SSH_ORIGINAL_COMMAND.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace login {

// Under sshd's ForceCommand the login program is called as `talvlogin --ssh`: the real shell
// then runs the client's command, or is a login shell when the client asked for none.
inline constexpr std::string_view kSshOption = "--ssh";

// The shell of the settings; else the account's, unless that is this program (its shell when
// the account's shell was set to it); else /bin/sh, as login takes for an empty one.
std::string RealShellPath(std::string_view configured, std::string_view account_shell,
                          bool account_shell_is_this_program);

// The real shell's arguments, its name first, from this program's own (`call`, its name
// first) and the client's command under ForceCommand (null when sshd set none). Nothing, with
// `error` saying why, for a call this program does not take.
std::optional<std::vector<std::string>> ShellArguments(std::string_view shell,
                                                       const std::vector<std::string>& call,
                                                       const char* ssh_command, std::string& error);

}  // namespace login
