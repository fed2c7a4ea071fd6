// `talvlogin --help` and `talvlogin --version`, as a person calls it from a shell: the text to
// print, and nothing started. No login calls it so (login and su name it "-talvlogin", sshd
// gives "-c COMMAND", a ForceCommand "--ssh"), so these words cannot stand for a login's.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace login {

// The text for a call of its own (its name first, then the one word), or nothing for any other
// call: every other call is a login's.
std::optional<std::string> InformationCall(const std::vector<std::string>& call,
                                           const std::string& version);

}  // namespace login
