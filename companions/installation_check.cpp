#include "companions/installation_check.h"

#include "common/video_adapters.h"
#include "companions/file_search.h"
#include "key_settings.h"

namespace talv {

bool InstallationReport::LockWouldLock() const {
  return Present(kTalvgateFile) && verdict.decision == LockDecision::kLocks;
}

InstallationReport CheckInstallation(pc::Pc& pc, FileLayer& files) {
  InstallationReport report;
  for (std::size_t i = 0; i < kInstallationFiles.size(); ++i) {
    report.copies[i] = FilesAnswering(pc, files, kInstallationFiles[i]);
  }
  report.verdict = DecideLock(pc, files);
  report.stored = report.verdict.read;
  // With a companion missing the lock never reads its password file; the check still says
  // whether one is set.
  if (report.verdict.decision == LockDecision::kMissingFiles &&
      report.Present(kPasswordFileIndex)) {
    report.stored =
        ReadPasswordFile(pc, files, kInstallationFiles[kPasswordFileIndex], kPasswordKeyText);
  }
  report.adapters = DetectVideoAdapter(pc);
  return report;
}

}  // namespace talv
