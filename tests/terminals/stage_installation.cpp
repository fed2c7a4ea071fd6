#include "tests/terminals/stage_installation.h"

#include <unistd.h>

#include <stdexcept>

namespace terminals {

StageInstallation::StageInstallation() {
  std::string pattern = (std::filesystem::temp_directory_path() / "talv-stage-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  for (const auto& entry : std::filesystem::directory_iterator(TALV_INSTALL_DIR)) {
    std::filesystem::copy(entry.path(), dir_ / entry.path().filename());
  }
  if (!std::filesystem::exists(dir_ / "TALVSHOW.PCL")) {
    throw std::runtime_error("no TALVSHOW.PCL in " + std::string(TALV_INSTALL_DIR));
  }
}

StageInstallation::~StageInstallation() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

}  // namespace terminals
