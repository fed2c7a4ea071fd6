#include "common/error_tables.h"

#include <array>
#include <cstddef>

#include "pc/dos_types.h"
#include "runtime/runtime_errors.h"

namespace talv {
namespace {

namespace error = rt::error;

constexpr std::uint16_t kOtherwise = error::kInternalError;

// Index: DOS error code 0..32. Code 0 is no DOS error and falls to the catch-all.
constexpr std::array<std::uint16_t, 33> kDosCodeTable = {
    kOtherwise,                   // 0
    kOtherwise,                   // 1
    error::kFileNotFound,         // 2
    error::kPathNotFound,         // 3
    error::kTooManyOpenFiles,     // 4
    error::kPathFileAccessError,  // 5
    error::kBadFileNameOrNumber,  // 6, layer_code::kRefusedHandle too
    kOtherwise,                   // 7
    kOtherwise,                   // 8
    kOtherwise,                   // 9
    kOtherwise,                   // 10
    kOtherwise,                   // 11
    kOtherwise,                   // 12
    kOtherwise,                   // 13
    kOtherwise,                   // 14
    error::kInvalidDrive,         // 15
    error::kPathFileAccessError,  // 16
    error::kRenameAcrossDisks,    // 17
    error::kFileNotFound,         // 18
    error::kPermissionDenied,     // 19: write-protected, as the critical-error code 0
    error::kFileAlreadyExists,    // 20
    error::kDiskFull,             // 21
    error::kTooManyFiles,         // 22
    error::kInputPastEndOfFile,   // 23, layer_code::kShortRead
    error::kBadRequestLength,     // 24
    error::kSeekError,            // 25
    error::kUnknownMediaType,     // 26
    error::kEmptyReadBuffer,      // 27, layer_code::kEmptyBuffer
    error::kPrinterNotReady,      // 28
    error::kDiskWriteFault,       // 29
    error::kLockViolation,        // 30, layer_code::kLockedByAnother
    error::kSharingViolation,     // 31, layer_code::kInUseByAnother
    error::kShareError,           // 32
};

// Index: critical-error code 0..12; 13 and above count as 13.
constexpr std::array<std::uint16_t, 14> kCriticalCodeTable = {
    error::kPermissionDenied,   // 0: write-protected
    error::kDeviceUnavailable,  // 1: unknown unit
    error::kDiskNotReady,       // 2
    error::kDeviceIoError,      // 3
    error::kDeviceIoError,      // 4
    error::kDeviceIoError,      // 5
    error::kDeviceIoError,      // 6
    error::kDiskMediaError,     // 7: unknown media
    error::kDeviceIoError,      // 8
    error::kOutOfPaper,         // 9
    error::kDeviceFault,        // 10: write fault
    error::kDeviceIoError,      // 11
    error::kDeviceIoError,      // 12: general failure
    kOtherwise,                 // 13 and above
};

}  // namespace

std::uint16_t ErrorNumberForDosCode(std::uint16_t dos_code) {
  if (dos_code >= kDosCodeTable.size()) return kOtherwise;
  return kDosCodeTable[dos_code];
}

std::uint16_t ErrorNumberForCriticalCode(std::uint8_t critical_code) {
  std::size_t index = critical_code;
  if (index >= kCriticalCodeTable.size()) index = kCriticalCodeTable.size() - 1;
  return kCriticalCodeTable[index];
}

std::uint16_t ShutOutCode(std::uint16_t extended_error) {
  switch (extended_error) {
    case pc::dos_error::kSharingViolation:
      return layer_code::kInUseByAnother;
    case pc::dos_error::kLockViolation:
      return layer_code::kLockedByAnother;
    default:
      return 0;
  }
}

}  // namespace talv
