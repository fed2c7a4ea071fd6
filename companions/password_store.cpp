#include "companions/password_store.h"

#include <algorithm>
#include <span>

#include "common/file_operation_frame.h"
#include "common/password_file.h"
#include "common/password_scrambler.h"
#include "companions/file_writes.h"

namespace talv {
namespace {

constexpr std::uint8_t kQuote = '"';
constexpr pc::ByteView kLineEnd = "\r\n";
// Framing around the password: the two quotes and CR LF.
constexpr std::size_t kFraming = 4;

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

// The answer of FileExists with its failure told apart from a plain "no".
enum class Presence { kPresent, kAbsent, kUnknown };

Presence Look(pc::Pc& pc, FileLayer& files, pc::ByteView name) {
  const std::int16_t exists = FileExists(pc, files, name);
  if (FileErrorOccurred(files)) return Presence::kUnknown;
  return exists == kYes ? Presence::kPresent : Presence::kAbsent;
}

enum class Wholeness { kWhole, kNotWhole, kUnreadable };

struct WholeFile {
  Wholeness wholeness = Wholeness::kNotWhole;
  std::uint16_t error_number = 0;
  PasswordText password;
};

// Whether the whole file, unscrambled, is exactly one stored password: a file cut short by a
// failure while it was written lacks its closing quote and line end, and the password between
// holds no quote that could stand in for them.
WholeFile ReadWhole(pc::Pc& pc, FileLayer& files, pc::ByteView name, pc::ByteView key_text) {
  WholeFile whole;
  std::int16_t handle = kNoHandle;
  OpenForReading(pc, files, name, handle);
  if (FileErrorOccurred(files)) {
    whole.wholeness = Wholeness::kUnreadable;
    whole.error_number = files.error_number;
    return whole;
  }
  const std::int32_t length = FileLength(pc, files, handle);
  std::uint16_t error = FileErrorOccurred(files) ? files.error_number : 0;
  PasswordFileBytes content;
  const bool fits = length >= static_cast<std::int32_t>(kFraming) &&
                    length <= static_cast<std::int32_t>(kMaxPasswordLength + kFraming);
  if (error == 0 && fits) {
    content.Resize(static_cast<std::size_t>(length));
    ReadBlock(pc, files, handle, std::span<std::uint8_t>(content.data(), content.size()));
    if (FileErrorOccurred(files)) error = files.error_number;
  }
  CloseFile(pc, files, handle);
  if (error != 0) {
    whole.wholeness = Wholeness::kUnreadable;
    whole.error_number = error;
    return whole;
  }
  if (!fits) return whole;

  ScrambleFileContent(std::span<std::uint8_t>(content.data(), content.size()), key_text);
  const pc::ByteView text = content.view();
  const pc::ByteView inside = text.substr(1, text.size() - kFraming);
  if (static_cast<std::uint8_t>(text.front()) != kQuote ||
      static_cast<std::uint8_t>(text[text.size() - 3]) != kQuote ||
      text.substr(text.size() - 2) != kLineEnd || !PasswordStorable(inside)) {
    return whole;
  }
  whole.wholeness = Wholeness::kWhole;
  whole.password = PasswordText(inside);
  return whole;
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

PasswordFileBytes PasswordFileContent(pc::ByteView password, pc::ByteView key_text) {
  PasswordFileBytes clear;
  clear.PushBack(kQuote);
  clear.Append(password);
  clear.PushBack(kQuote);
  clear.Append(kLineEnd);
  ScrambleFileContent(std::span<std::uint8_t>(clear.data(), clear.size()), key_text);
  return clear;
}

bool PasswordStorable(pc::ByteView password) {
  return std::none_of(password.begin(), password.end(),
                      [](char byte) { return byte == '"' || byte == '\0'; });
}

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
