/*
 * Checks the directory first, then each entry in it whose name matches a lock file in any case,
 * and stops at the first that fails. A lock file that is absent is not an error here.
 */
#include "talvlogin/installation_trust.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <system_error>

#include "talvlogin/trusted_path.h"

namespace login {
namespace {

// Must be in upper case, because IsLockFile compares the upper-cased host name with them.
constexpr std::array<std::string_view, 4> kLockFiles = {"TALVGATE.EXE", "TALVSET.EXE", "KLAMPO.EXE",
                                                        "PASSWORD.SCR"};

// The terminal PC's drive answers a DOS name with host files of any case.
bool IsLockFile(const std::string& name) {
  std::string upper = name;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return std::find(kLockFiles.begin(), kLockFiles.end(), upper) != kLockFiles.end();
}

}  // namespace

bool InstallationChangeableOnlyBy(const std::filesystem::path& directory, uid_t uid,
                                  std::string& why) {
  if (!ChangeableOnlyBy(directory, uid, why)) return false;
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error)) {
    // A host that tells cases apart can hold both PASSWORD.SCR and password.scr, so the listing
    // goes on after a match and checks both.
    if (IsLockFile(it->path().filename().string()) && !ChangeableOnlyBy(it->path(), uid, why)) {
      return false;
    }
  }
  // A failed listing also ends the loop; without this test a directory read only in part would
  // pass.
  if (error) {
    why = directory.string() + ": " + error.message();
    return false;
  }
  return true;
}

}  // namespace login
