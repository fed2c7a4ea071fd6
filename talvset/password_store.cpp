#include "talvset/password_store.h"

#include "common/file_operation_frame.h"
#include "common/file_presence.h"
#include "common/password_file.h"
#include "talvset/file_writes.h"

namespace talv {
namespace {

constexpr pc::ByteView kStepCheckFiles = "looking for the password files";
constexpr pc::ByteView kStepReadNew = "reading PASSWORD.NEW back";
constexpr pc::ByteView kStepCreateNew = "creating PASSWORD.NEW";
constexpr pc::ByteView kStepWriteNew = "writing PASSWORD.NEW";
constexpr pc::ByteView kStepCheckNew = "checking PASSWORD.NEW";
constexpr pc::ByteView kStepSetOldAside = "renaming PASSWORD.SCR to PASSWORD.OLD";
constexpr pc::ByteView kStepPutNewInPlace = "renaming PASSWORD.NEW to PASSWORD.SCR";
constexpr pc::ByteView kStepRestore = "putting PASSWORD.SCR back";
constexpr pc::ByteView kStepCleanUp = "removing an unfinished PASSWORD.NEW or PASSWORD.OLD";

StoreOutcome Failed(pc::ByteView step, std::uint16_t error_number) {
  return StoreOutcome{false, step, error_number};
}

// Read back both ways before the new file may replace anything: whole as written, and as the
// lock itself will read it.
StoreOutcome CheckNewFile(pc::Pc& pc, FileLayer& files, pc::ByteView password,
                          pc::ByteView key_text) {
  const WholeFile whole = ReadWhole(pc, files, kNewPasswordFileName, key_text);
  if (whole.wholeness == Wholeness::kUnreadable) {
    return Failed(kStepReadNew, whole.error_number);
  }
  if (whole.wholeness != Wholeness::kWhole || whole.password.view() != password) {
    return Failed(kStepCheckNew, 0);
  }
  const PasswordFileResult read = ReadPasswordFile(pc, files, kNewPasswordFileName, key_text);
  if (read.failure != PasswordFileFailure::kNone) return Failed(kStepReadNew, read.error_number);
  const char present = password.empty() ? '0' : '1';
  if (read.stored.password.view() != password || read.stored.present != present) {
    return Failed(kStepCheckNew, 0);
  }
  return StoreOutcome{};
}

StoreOutcome WriteNewFile(pc::Pc& pc, FileLayer& files, pc::ByteView password,
                          pc::ByteView key_text) {
  const PasswordFileBytes content = PasswordFileContent(password, key_text);
  std::int16_t handle = kNoHandle;
  CreateFile(pc, files, kNewPasswordFileName, handle);
  if (FileErrorOccurred(files)) return Failed(kStepCreateNew, files.error_number);

  WriteBlock(pc, files, handle, content.view());
  if (!FileErrorOccurred(files)) CommitFile(pc, files, handle);
  if (FileErrorOccurred(files)) {
    const std::uint16_t error = files.error_number;
    CloseFile(pc, files, handle);
    return Failed(kStepWriteNew, error);
  }
  CloseFile(pc, files, handle);
  if (FileErrorOccurred(files)) return Failed(kStepWriteNew, files.error_number);
  return CheckNewFile(pc, files, password, key_text);
}

// Deletes the file if it is there; false on a failure.
bool Remove(pc::Pc& pc, FileLayer& files, pc::ByteView name) {
  const Presence presence = Look(pc, files, name);
  if (presence == Presence::kUnknown) return false;
  if (presence == Presence::kAbsent) return true;
  DeleteFile(pc, files, name);
  return !FileErrorOccurred(files);
}

StoreOutcome Recover(pc::Pc& pc, FileLayer& files, pc::ByteView key_text) {
  const Presence current = Look(pc, files, kPasswordFileName);
  if (current == Presence::kUnknown) return Failed(kStepCheckFiles, files.error_number);

  if (current == Presence::kAbsent) {
    const Presence fresh = Look(pc, files, kNewPasswordFileName);
    if (fresh == Presence::kUnknown) return Failed(kStepCheckFiles, files.error_number);
    bool restored = false;
    if (fresh == Presence::kPresent) {
      const WholeFile whole = ReadWhole(pc, files, kNewPasswordFileName, key_text);
      if (whole.wholeness == Wholeness::kUnreadable) {
        return Failed(kStepReadNew, whole.error_number);
      }
      if (whole.wholeness == Wholeness::kWhole) {
        RenameFile(pc, files, kNewPasswordFileName, kPasswordFileName);
        if (FileErrorOccurred(files)) return Failed(kStepRestore, files.error_number);
        restored = true;
      }
    }
    if (!restored) {
      const Presence old = Look(pc, files, kOldPasswordFileName);
      if (old == Presence::kUnknown) return Failed(kStepCheckFiles, files.error_number);
      if (old == Presence::kPresent) {
        RenameFile(pc, files, kOldPasswordFileName, kPasswordFileName);
        if (FileErrorOccurred(files)) return Failed(kStepRestore, files.error_number);
      }
    }
  }

  // PASSWORD.SCR is whatever it can be now; the rest is left over from an unfinished change.
  if (!Remove(pc, files, kNewPasswordFileName) || !Remove(pc, files, kOldPasswordFileName)) {
    return Failed(kStepCleanUp, files.error_number);
  }
  return StoreOutcome{};
}

// A change that failed takes back what it wrote; what cannot be removed now goes at the next
// start. The outcome tells the failure, not the clean-up.
StoreOutcome TakeBack(pc::Pc& pc, FileLayer& files, const StoreOutcome& failure) {
  (void)Remove(pc, files, kNewPasswordFileName);
  return failure;
}

StoreOutcome Store(pc::Pc& pc, FileLayer& files, pc::ByteView password, pc::ByteView key_text) {
  // RecoverPasswordFile has run: no PASSWORD.OLD is left. Were one there, the rename below
  // would fail rather than lose it.
  const StoreOutcome written = WriteNewFile(pc, files, password, key_text);
  if (!written.ok) return TakeBack(pc, files, written);

  const Presence current = Look(pc, files, kPasswordFileName);
  if (current == Presence::kUnknown) {
    return TakeBack(pc, files, Failed(kStepCheckFiles, files.error_number));
  }
  if (current == Presence::kAbsent) {
    RenameFile(pc, files, kNewPasswordFileName, kPasswordFileName);
    if (FileErrorOccurred(files)) {
      return TakeBack(pc, files, Failed(kStepPutNewInPlace, files.error_number));
    }
    return StoreOutcome{};
  }

  switch (
      ReplaceByRenames(pc, files, kPasswordFileName, kOldPasswordFileName, kNewPasswordFileName)) {
    case Replacement::kReplaced:
      break;
    case Replacement::kNotSetAside:
      return TakeBack(pc, files, Failed(kStepSetOldAside, files.error_number));
    case Replacement::kNotPutInPlace: {
      // The old file went back under its name at once. If that failed too, the new file stays
      // for the next start's repair, which puts one of the two in place.
      const StoreOutcome failure = Failed(kStepPutNewInPlace, files.error_number);
      if (Look(pc, files, kPasswordFileName) == Presence::kAbsent) return failure;
      return TakeBack(pc, files, failure);
    }
  }

  // The new file is in place and was checked: the change is done. An old file that cannot be
  // deleted now is deleted at the next start; it is no longer read by anything.
  DeleteFile(pc, files, kOldPasswordFileName);
  return StoreOutcome{};
}

}  // namespace

// Each runs as one guarded file operation from its first DOS call to its last, so that the
// machine sees the whole change as one, and nothing that ends programs cuts it in half.
StoreOutcome RecoverPasswordFile(pc::Pc& pc, FileLayer& files, pc::ByteView key_text) {
  return InFileOperation(pc, files, [&] { return Recover(pc, files, key_text); });
}

StoreOutcome StorePassword(pc::Pc& pc, FileLayer& files, pc::ByteView password,
                           pc::ByteView key_text) {
  return InFileOperation(pc, files, [&] { return Store(pc, files, password, key_text); });
}

}  // namespace talv
