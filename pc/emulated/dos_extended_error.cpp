/*
 * Maps a DOS error code to the class, suggested action and locus that go with it. Codes with a
 * meaning of their own are picked out by the switch; the rest fall through to a range test for
 * critical errors and then to a general answer. It keeps no state, and the code itself is handed
 * back unchanged in the result.
 */
#include "pc/emulated/dos_extended_error.h"

namespace pc {
namespace {

namespace error_class {
constexpr std::uint8_t kOutOfResource = 1, kAuthorization = 3, kHardwareFailure = 5,
                       kApplication = 7, kNotFound = 8, kLocked = 10, kMedia = 11,
                       kAlreadyExists = 12, kUnknown = 13;
}
namespace action {
constexpr std::uint8_t kDelayRetry = 2, kReenterInput = 3, kAbortAfterCleanup = 4,
                       kRetryAfterIntervention = 7;
}
namespace locus {
constexpr std::uint8_t kUnknown = 1, kBlockDevice = 2;
}

DosExtendedError Of(std::uint16_t code, std::uint8_t cls, std::uint8_t act, std::uint8_t loc) {
  return DosExtendedError{code, cls, act, loc};
}

}  // namespace

DosExtendedError ClassifyDosError(std::uint16_t code) {
  switch (code) {
    case dos_error::kFileNotFound:
    case dos_error::kPathNotFound:
    case dos_error::kNoMoreFiles:
      return Of(code, error_class::kNotFound, action::kReenterInput, locus::kBlockDevice);
    case dos_error::kTooManyOpenFiles:
      return Of(code, error_class::kOutOfResource, action::kAbortAfterCleanup, locus::kUnknown);
    case dos_error::kAccessDenied:
      return Of(code, error_class::kAuthorization, action::kReenterInput, locus::kBlockDevice);
    case dos_error::kInvalidDrive:
      return Of(code, error_class::kNotFound, action::kReenterInput, locus::kBlockDevice);
    case dos_error::kSharingViolation:
    case dos_error::kLockViolation:
      return Of(code, error_class::kLocked, action::kDelayRetry, locus::kBlockDevice);
    case dos_error::kFileExists:
      return Of(code, error_class::kAlreadyExists, action::kReenterInput, locus::kBlockDevice);
    case dos_error::kFailOnInt24:
      return Of(code, error_class::kUnknown, action::kAbortAfterCleanup, locus::kUnknown);
    default:
      break;
  }
  // Code 19, write-protected, is a fault of the medium, while 20 to 31, such as 21 for not ready,
  // count as hardware failures. Both suggest a retry after the user has stepped in.
  if (code >= 19 && code <= 31) {  // the critical errors, 19 + their code
    std::uint8_t cls = code == 19 ? error_class::kMedia : error_class::kHardwareFailure;
    return Of(code, cls, action::kRetryAfterIntervention, locus::kBlockDevice);
  }
  // An unlisted code is taken as the program's own mistake, with no known locus.
  return Of(code, error_class::kApplication, action::kAbortAfterCleanup, locus::kUnknown);
}

}  // namespace pc
