#include "common/lock_decision.h"

#include <array>

#include "common/file_presence.h"
#include "common/password_file_form.h"
#include "key_settings.h"

namespace talv {
namespace {

constexpr std::array<pc::ByteView, 2> kRequiredPrograms = {"TALVSET.exe", "klampo.exe"};
constexpr pc::ByteView kPasswordFile = "PASSWORD.SCR";

// A search that DOS could not make (a directory that cannot be read, a disk not ready) ends
// the decision: its number stands in the verdict, as the file layer recorded it.
struct Search {
  bool failed = false;
  bool present = false;
};

Search Seek(pc::Pc& pc, FileLayer& files, pc::ByteView name, LockVerdict& verdict) {
  const Presence presence = Look(pc, files, name);
  if (presence != Presence::kUnknown) return Search{false, presence == Presence::kPresent};
  verdict.decision = LockDecision::kUnsearchable;
  verdict.search_error = files.error_number;
  return Search{true, false};
}

// The file that holds the password: PASSWORD.SCR, or, while a change of TALVSET's stands
// between its two renames (or a power failure stopped it there), the file that the change puts
// in place when it is whole, else the one it set aside, as TALVSET's repair would put back. They
// are looked at in the order in which a change moves them, PASSWORD.SCR last once more, so that
// a change that goes on meanwhile is seen in one of its states. Empty: there is none, or a
// search failed.
pc::ByteView PasswordFileInForce(pc::Pc& pc, FileLayer& files, LockVerdict& verdict) {
  Search found = Seek(pc, files, kPasswordFile, verdict);
  if (found.failed) return {};
  if (found.present) return kPasswordFile;
  found = Seek(pc, files, kNewPasswordFileName, verdict);
  if (found.failed) return {};
  if (found.present &&
      ReadWhole(pc, files, kNewPasswordFileName, kPasswordKeyText).wholeness == Wholeness::kWhole) {
    return kNewPasswordFileName;
  }
  for (pc::ByteView name : {kOldPasswordFileName, kPasswordFile}) {
    found = Seek(pc, files, name, verdict);
    if (found.failed) return {};
    if (found.present) return name;
  }
  return {};
}

}  // namespace

LockVerdict DecideLock(pc::Pc& pc, FileLayer& files) {
  LockVerdict verdict;
  for (pc::ByteView name : kRequiredPrograms) {
    const Search found = Seek(pc, files, name, verdict);
    if (found.failed || !found.present) return verdict;
  }
  verdict.password_file = PasswordFileInForce(pc, files, verdict);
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
