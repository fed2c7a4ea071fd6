// Whether a path is one that only root and the account itself can change: what the login
// program reads its settings from and the programs it runs before the shell must not be
// replaceable by anyone else, or the lock is theirs to skip.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace login {

// Every entry on the way to the path, from / to the path itself, both as written and as its
// links resolve, is owned by root or `uid`, and none is writable by group or others, except a
// sticky directory above the path's own (in it, others cannot remove or rename what is not
// theirs, and the next entry is checked to be ours). The path must be absolute. `why` names
// the first entry that fails.
bool ChangeableOnlyBy(const std::filesystem::path& path, uid_t uid, std::string& why);

}  // namespace login
