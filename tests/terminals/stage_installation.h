// A copy of the installed programs and the title's picture library in a temporary directory of
// its own, for one run: TALVSHOW.EXE, and TALVSET.EXE, which it starts in its place, with no
// password set.
#pragma once

#include <filesystem>

namespace terminals {

class StageInstallation {
 public:
  StageInstallation();
  ~StageInstallation();
  StageInstallation(const StageInstallation&) = delete;
  StageInstallation& operator=(const StageInstallation&) = delete;

  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace terminals
