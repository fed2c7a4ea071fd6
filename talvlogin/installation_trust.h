// Whether the installation that the login program runs is one that only root and the account
// can change: its directory, and the files that decide what TALVGATE does (the programs whose
// presence it checks and the password file), under any name that DOS takes for theirs. A file
// that someone else could write, or put there, would let that one decide the lock's outcome.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace login {

bool InstallationChangeableOnlyBy(const std::filesystem::path& directory, uid_t uid,
                                  std::string& why);

}  // namespace login
