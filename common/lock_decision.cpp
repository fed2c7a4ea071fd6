#include "common/lock_decision.h"

#include <array>

#include "key_settings.h"

namespace talv {
namespace {

constexpr std::array<pc::ByteView, 3> kRequiredFiles = {"TALVSET.exe", "klampo.exe",
                                                        "PASSWORD.SCR"};
constexpr pc::ByteView kPasswordFile = "PASSWORD.SCR";

}  // namespace

LockVerdict DecideLock(pc::Pc& pc, FileLayer& files) {
  LockVerdict verdict;
  for (pc::ByteView name : kRequiredFiles) {
    if (FileExists(pc, files, name) == kNo) return verdict;
  }
  verdict.read = ReadPasswordFile(pc, files, kPasswordFile, kPasswordKeyText);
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
