#include "runtime/runtime_errors.h"

#include <array>

namespace rt {
namespace {

struct RuntimeError {
  std::uint16_t number;
  pc::ByteView message;
};

constexpr std::array<RuntimeError, 32> kMessages = {{
    {error::kOutOfMemory, "Out of memory"},
    {error::kStringTooLong, "String too long"},
    {error::kDeviceFault, "Device fault"},
    {error::kOutOfPaper, "Out of paper"},
    {error::kBadFileNameOrNumber, "Bad file name or number"},
    {error::kFileNotFound, "File not found"},
    {error::kDeviceIoError, "Device I/O error"},
    {error::kFileAlreadyExists, "File already exists"},
    {error::kDiskFull, "Disk full"},
    {error::kInputPastEndOfFile, "Input past end of file"},
    {error::kBadFileName, "Bad file name"},
    {error::kTooManyFiles, "Too many files"},
    {error::kDeviceUnavailable, "Device unavailable"},
    {error::kPermissionDenied, "Permission denied"},
    {error::kDiskNotReady, "Disk not ready"},
    {error::kDiskMediaError, "Disk-media error"},
    {error::kDiskWriteFault, "Disk write fault"},
    {error::kRenameAcrossDisks, "Rename across disks"},
    {error::kPathFileAccessError, "Path/File access error"},
    {error::kPathNotFound, "Path not found"},
    {error::kInvalidDrive, "Invalid drive"},
    {error::kTooManyOpenFiles, "Too many open files"},
    {error::kBadRequestLength, "Bad request length"},
    {error::kSeekError, "Seek error"},
    {error::kUnknownMediaType, "Unknown media type"},
    {error::kEmptyReadBuffer, "Empty read buffer"},
    {error::kPrinterNotReady, "Printer not ready"},
    {error::kLockViolation, "Lock violation"},
    {error::kSharingViolation, "Sharing violation"},
    {error::kShareError, "Share error"},
    {error::kBadProgramFile, "Bad program file"},
    {error::kInternalError, "Internal error"},
}};

}  // namespace

pc::ByteView RuntimeErrorMessage(std::uint16_t error_number) {
  for (const RuntimeError& entry : kMessages) {
    if (entry.number == error_number) return entry.message;
  }
  return RuntimeErrorMessage(error::kInternalError);
}

}  // namespace rt
