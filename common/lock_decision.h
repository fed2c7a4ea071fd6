// What TALVGATE does with the installation it finds, decided once, in the order of its main
// flow: the required files, then the password file. TALVGATE acts on it; KLAMPO and TALVBOOT
// report and act on it too, so that they say and do what the lock would, from the same reader.
// A password file that TALVSET is putting in place (PASSWORD.SCR gone between its renames) is
// read where it stands: the lock never opens for want of the file's name.
#pragma once

#include <cstdint>

#include "common/file_layer.h"
#include "common/password_file.h"
#include "pc/pc.h"

namespace talv {

enum class LockDecision {
  kLocks,         // a password is stored: the lock screen, then the prompt
  kMissingFiles,  // a required file is missing: the notice, then the end
  kUnsearchable,  // DOS could not look for a required file: the fatal error report
  kUnreadable,    // the password file cannot be read: the fatal error report
  kNoPassword,    // no password is stored: the end at once
};

struct LockVerdict {
  LockDecision decision = LockDecision::kMissingFiles;
  pc::ByteView password_file;  // the file read: PASSWORD.SCR, or a change's PASSWORD.NEW or .OLD
  PasswordFileResult read;     // when the required files are there
  std::uint16_t search_error = 0;  // kUnsearchable: the runtime's number for the failure
};

// The required files are looked for in their order, and the checks after a missing one are
// not made; the password file is read only when all are there. A search that fails is not a
// missing file: a directory that cannot be read must not open the lock.
LockVerdict DecideLock(pc::Pc& pc, FileLayer& files);

}  // namespace talv
