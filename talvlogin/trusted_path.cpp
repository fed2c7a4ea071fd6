/*
 * Walks a path from the root down twice, first as written and then with its links resolved. Each
 * walk stops at the first entry that cannot be looked up or fails on its owner or mode, and puts
 * the reason in why, which stays untouched on success.
 */
#include "talvlogin/trusted_path.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace login {
namespace {

// /etc/talvlogin.conf gives /, /etc and /etc/talvlogin.conf: the root comes first, so a directory
// is judged before what it holds.
std::vector<std::filesystem::path> EntriesOnTheWay(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> entries{path.root_path()};
  std::filesystem::path at = path.root_path();
  for (const std::filesystem::path& part : path.relative_path()) {
    if (part.empty()) continue;  // a trailing separator
    at /= part;
    entries.push_back(at);
  }
  return entries;
}

bool ChainChangeableOnlyBy(const std::filesystem::path& path, uid_t uid, std::string& why) {
  const std::vector<std::filesystem::path> entries = EntriesOnTheWay(path);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string name = entries[i].string();
    struct stat status {};
    // lstat, not stat: a link is judged here by its own owner, and its target by the walk over the
    // resolved path.
    if (lstat(name.c_str(), &status) != 0) {
      why = name + ": " + std::strerror(errno);
      return false;
    }
    if (status.st_uid != 0 && status.st_uid != uid) {
      why = name + " belongs to user " + std::to_string(status.st_uid);
      return false;
    }
    // A link's own mode means nothing; whoever may write its directory may replace it.
    if (S_ISLNK(status.st_mode)) continue;
    // A root-owned /tmp with mode 1777 passes as a directory on the way, but fails as the path
    // itself.
    const bool above = i + 1 < entries.size();
    const bool sticky_directory = S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX) != 0;
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !(above && sticky_directory)) {
      why = name + " can be written by others than its owner";
      return false;
    }
  }
  return true;
}

}  // namespace

bool ChangeableOnlyBy(const std::filesystem::path& path, uid_t uid, std::string& why) {
  if (!path.is_absolute()) {
    why = path.string() + " is not an absolute path";
    return false;
  }
  if (!ChainChangeableOnlyBy(path.lexically_normal(), uid, why)) return false;
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::canonical(path, error);
  if (error) {
    why = path.string() + ": " + error.message();
    return false;
  }
  return ChainChangeableOnlyBy(resolved, uid, why);
}

}  // namespace login
