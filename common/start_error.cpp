#include "common/start_error.h"

#include "pc/dos_types.h"
#include "runtime/runtime_errors.h"

namespace talv {

std::uint16_t ErrorNumberOfStart(std::uint16_t dos_error) {
  switch (dos_error) {
    case pc::dos_error::kFileNotFound:
    case pc::dos_error::kPathNotFound:
      return rt::error::kFileNotFound;
    case pc::dos_error::kTooManyOpenFiles:
      return rt::error::kTooManyFiles;
    case pc::dos_error::kAccessDenied:
      return rt::error::kPathFileAccessError;
    case pc::dos_error::kNotEnoughMemory:
      return rt::error::kOutOfMemory;
    case pc::dos_error::kInvalidFormat:
      return rt::error::kBadProgramFile;
    default:
      return rt::error::kInternalError;
  }
}

}  // namespace talv
