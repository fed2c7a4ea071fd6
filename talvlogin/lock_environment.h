// The environment that the lock's programs get. Before the password, whoever sits at the
// keyboard may have chosen some of the login's environment (an ssh client sends variables, a
// getty may keep them), so the lock gets only what says how to draw on this terminal and in
// which language: nothing that changes how a program is loaded (LD_PRELOAD), where it looks
// for things (PATH, HOME), or what a terminal PC hands to the next program (its typed-ahead
// keys and held signals). The real shell gets the login's environment as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace login {

// One NAME=value entry.
bool PassesToTheLock(std::string_view entry);

// The entries of a null-terminated environment that pass, in their order.
std::vector<std::string> LockEnvironment(const char* const* environment);

}  // namespace login
