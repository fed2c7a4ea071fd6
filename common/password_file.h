// The reader of the password file: opens it through the file layer, unscrambles it chunk by
// chunk in memory and takes its first field as the stored password. The file is never written.
#pragma once

#include <cstdint>

#include "common/file_layer.h"
#include "common/password_text.h"
#include "pc/bytes.h"
#include "pc/pc.h"

namespace talv {

struct StoredPassword {
  PasswordText password;
  char present = '0';  // '1' when the password is not empty
};

enum class PasswordFileFailure {
  kNone,
  kCannotOpen,  // not even for reading only
  kReadFailed,  // opened, but its length or a chunk could not be read whole
  kNoField,     // empty, or nothing but spaces
  kTooLong,     // a field longer than any stored password can be
};

struct PasswordFileResult {
  PasswordFileFailure failure = PasswordFileFailure::kNone;
  std::uint16_t error_number = 0;  // the runtime's number for the failure
  StoredPassword stored;
};

// A file that cannot be opened for reading and writing (read-only, in use) is opened for
// reading only and unscrambled all the same. Reading stops once the first field is complete.
PasswordFileResult ReadPasswordFile(pc::Pc& pc, FileLayer& files, pc::ByteView name,
                                    pc::ByteView key_text);

}  // namespace talv
