#include "common/lock_decision.h"

#include <array>

#include "common/password_file_form.h"
#include "key_settings.h"

namespace talv {
namespace {

constexpr std::array<pc::ByteView, 2> kRequiredPrograms = {"TALVSET.exe", "klampo.exe"};
constexpr pc::ByteView kPasswordFile = "PASSWORD.SCR";

// The file that holds the password: PASSWORD.SCR, or, while a change of TALVSET's stands
// between its two renames (or a power failure stopped it there), the file that the change puts
// in place when it is whole, else the one it set aside, as TALVSET's repair would put back. They
// are looked at in the order in which a change moves them, PASSWORD.SCR last once more, so that
// a change that goes on meanwhile is seen in one of its states. Empty: there is none.
pc::ByteView PasswordFileInForce(pc::Pc& pc, FileLayer& files) {
  if (FileExists(pc, files, kPasswordFile) == kYes) return kPasswordFile;
  if (FileExists(pc, files, kNewPasswordFileName) == kYes &&
      ReadWhole(pc, files, kNewPasswordFileName, kPasswordKeyText).wholeness == Wholeness::kWhole) {
    return kNewPasswordFileName;
  }
  if (FileExists(pc, files, kOldPasswordFileName) == kYes) return kOldPasswordFileName;
  if (FileExists(pc, files, kPasswordFile) == kYes) return kPasswordFile;
  return {};
}

}  // namespace

LockVerdict DecideLock(pc::Pc& pc, FileLayer& files) {
  LockVerdict verdict;
  for (pc::ByteView name : kRequiredPrograms) {
    if (FileExists(pc, files, name) == kNo) return verdict;
  }
  verdict.password_file = PasswordFileInForce(pc, files);
  if (verdict.password_file.empty()) return verdict;
  verdict.read = ReadPasswordFile(pc, files, verdict.password_file, kPasswordKeyText);
  if (verdict.read.failure != PasswordFileFailure::kNone) {
    verdict.decision = LockDecision::kUnreadable;
  } else if (verdict.read.stored.present == '0') {
    verdict.decision = LockDecision::kNoPassword;
  } else {
    verdict.decision = LockDecision::kLocks;
  }
  return verdict;
}

}  // namespace talv
