#include "talvlogin/lock_environment.h"

#include <algorithm>
#include <array>

namespace login {
namespace {

// The terminal and the language, and the terminal PC's settings as an emulator's (which
// display adapter it presents, how it draws graphics, which DOS version it reports).
constexpr std::array<std::string_view, 5> kNames = {"TERM", "LANG", "TALV_ADAPTER", "TALV_GRAPHICS",
                                                    "TALV_DOS_VERSION"};

}  // namespace

bool PassesToTheLock(std::string_view entry) {
  const std::size_t equals = entry.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string_view name = entry.substr(0, equals);
  if (name.starts_with("LC_")) return true;
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

std::vector<std::string> LockEnvironment(const char* const* environment) {
  std::vector<std::string> passed;
  for (const char* const* at = environment; at != nullptr && *at != nullptr; ++at) {
    if (PassesToTheLock(*at)) passed.emplace_back(*at);
  }
  return passed;
}

}  // namespace login
