#include "companions/installation_check.h"

#include "key_settings.h"
#include "lock/password_file.h"

namespace talv {
namespace {

constexpr std::size_t kTalvset = 1, kKlampo = 2, kPasswordFile = 3;

}  // namespace

bool InstallationReport::LockWouldLock() const {
  return present[kTalvset] && present[kKlampo] && present[kPasswordFile] && password_set;
}

InstallationReport CheckInstallation(pc::Pc& pc, FileLayer& files) {
  InstallationReport report;
  for (std::size_t i = 0; i < kInstallationFiles.size(); ++i) {
    report.present[i] = FileExists(pc, files, kInstallationFiles[i]) == kYes;
  }
  if (report.present[kPasswordFile]) {
    const PasswordFileResult read =
        ReadPasswordFile(pc, files, kInstallationFiles[kPasswordFile], kPasswordKeyText);
    report.password_set = read.failure == PasswordFileFailure::kNone && read.stored.present == '1';
  }
  report.adapter = DetectDisplayAdapter(pc);
  return report;
}

}  // namespace talv
