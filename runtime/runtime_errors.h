// The runtime's error numbers, which its fatal error report and the programs' failure lines show
// as words, and the wording of each.
#pragma once

#include <cstdint>

#include "pc/bytes.h"

namespace rt {

namespace error {
inline constexpr std::uint16_t kOutOfMemory = 7;
inline constexpr std::uint16_t kStringTooLong = 15;
inline constexpr std::uint16_t kDeviceFault = 25;
inline constexpr std::uint16_t kOutOfPaper = 27;
inline constexpr std::uint16_t kBadFileNameOrNumber = 52;
inline constexpr std::uint16_t kFileNotFound = 53;
inline constexpr std::uint16_t kDeviceIoError = 57;
inline constexpr std::uint16_t kFileAlreadyExists = 58;
inline constexpr std::uint16_t kDiskFull = 61;
inline constexpr std::uint16_t kInputPastEndOfFile = 62;
inline constexpr std::uint16_t kBadFileName = 64;
inline constexpr std::uint16_t kTooManyFiles = 67;
inline constexpr std::uint16_t kDeviceUnavailable = 68;
inline constexpr std::uint16_t kPermissionDenied = 70;
inline constexpr std::uint16_t kDiskNotReady = 71;
inline constexpr std::uint16_t kDiskMediaError = 72;
inline constexpr std::uint16_t kDiskWriteFault = 73;
inline constexpr std::uint16_t kRenameAcrossDisks = 74;
inline constexpr std::uint16_t kPathFileAccessError = 75;
inline constexpr std::uint16_t kPathNotFound = 76;
inline constexpr std::uint16_t kInvalidDrive = 77;
inline constexpr std::uint16_t kTooManyOpenFiles = 78;
inline constexpr std::uint16_t kBadRequestLength = 80;
inline constexpr std::uint16_t kSeekError = 81;
inline constexpr std::uint16_t kUnknownMediaType = 82;
inline constexpr std::uint16_t kEmptyReadBuffer = 83;
inline constexpr std::uint16_t kPrinterNotReady = 84;
inline constexpr std::uint16_t kLockViolation = 85;
inline constexpr std::uint16_t kSharingViolation = 86;
inline constexpr std::uint16_t kShareError = 87;
inline constexpr std::uint16_t kBadProgramFile = 88;
inline constexpr std::uint16_t kInternalError = 127;
}  // namespace error

// Every number above has its own text; any other number reads as kInternalError does.
pc::ByteView RuntimeErrorMessage(std::uint16_t error_number);

}  // namespace rt
