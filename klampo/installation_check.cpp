#include "klampo/installation_check.h"

#include "common/display_adapters.h"
#include "common/file_search.h"
#include "key_settings.h"

namespace talv {

namespace {

// False also when the length cannot be found: the panel then says what it can.
bool FileIsEmpty(pc::Pc& pc, FileLayer& files, pc::ByteView name) {
  std::int16_t handle = kNoHandle;
  OpenForReading(pc, files, name, handle);
  if (FileErrorOccurred(files)) return false;
  const std::int32_t length = FileLength(pc, files, handle);
  CloseFile(pc, files, handle);
  return length == 0;
}

}  // namespace

bool InstallationReport::LockWouldLock() const {
  return Present(kTalvgateFile) && !empty[kTalvgateFile] &&
         verdict.decision == LockDecision::kLocks;
}

InstallationReport CheckInstallation(pc::Pc& pc, FileLayer& files) {
  InstallationReport report;
  for (std::size_t i = 0; i < kInstallationFiles.size(); ++i) {
    report.copies[i] = FilesAnswering(pc, files, kInstallationFiles[i]);
    if (FileErrorOccurred(files)) {
      report.unsearchable[i] = true;
      report.search_errors[i] = files.error_number;
    }
    report.empty[i] = report.copies[i] > 0 && FileIsEmpty(pc, files, kInstallationFiles[i]);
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
  report.adapters = DetectDisplayAdapters(pc);
  return report;
}

}  // namespace talv
