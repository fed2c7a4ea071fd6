#include "runtime/runtime_errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace rt {
namespace {

// Each name stands for the runtime's number and reads as the runtime words it: the number is
// what a program's exit code and a test's expectation carry, the text what a user sees.
TEST(RuntimeErrors, EachNameHasItsNumberAndItsText) {
  struct Entry {
    std::uint16_t name;
    std::uint16_t number;
    pc::ByteView message;
  };
  const std::vector<Entry> table = {
      {error::kOutOfMemory, 7, "Out of memory"},
      {error::kStringTooLong, 15, "String too long"},
      {error::kDeviceFault, 25, "Device fault"},
      {error::kOutOfPaper, 27, "Out of paper"},
      {error::kBadFileNameOrNumber, 52, "Bad file name or number"},
      {error::kFileNotFound, 53, "File not found"},
      {error::kDeviceIoError, 57, "Device I/O error"},
      {error::kFileAlreadyExists, 58, "File already exists"},
      {error::kDiskFull, 61, "Disk full"},
      {error::kInputPastEndOfFile, 62, "Input past end of file"},
      {error::kBadFileName, 64, "Bad file name"},
      {error::kTooManyFiles, 67, "Too many files"},
      {error::kDeviceUnavailable, 68, "Device unavailable"},
      {error::kPermissionDenied, 70, "Permission denied"},
      {error::kDiskNotReady, 71, "Disk not ready"},
      {error::kDiskMediaError, 72, "Disk-media error"},
      {error::kDiskWriteFault, 73, "Disk write fault"},
      {error::kRenameAcrossDisks, 74, "Rename across disks"},
      {error::kPathFileAccessError, 75, "Path/File access error"},
      {error::kPathNotFound, 76, "Path not found"},
      {error::kInvalidDrive, 77, "Invalid drive"},
      {error::kTooManyOpenFiles, 78, "Too many open files"},
      {error::kBadRequestLength, 80, "Bad request length"},
      {error::kSeekError, 81, "Seek error"},
      {error::kUnknownMediaType, 82, "Unknown media type"},
      {error::kEmptyReadBuffer, 83, "Empty read buffer"},
      {error::kPrinterNotReady, 84, "Printer not ready"},
      {error::kLockViolation, 85, "Lock violation"},
      {error::kSharingViolation, 86, "Sharing violation"},
      {error::kShareError, 87, "Share error"},
      {error::kBadProgramFile, 88, "Bad program file"},
      {error::kInternalError, 127, "Internal error"},
  };
  for (const Entry& entry : table) {
    EXPECT_EQ(entry.name, entry.number) << entry.message;
    EXPECT_EQ(RuntimeErrorMessage(entry.number), entry.message) << "error number " << entry.number;
  }
}

TEST(RuntimeErrors, AnUnnamedNumberReadsAsAnInternalError) {
  const std::vector<std::uint16_t> unnamed = {0, 1, 54, 100, 126, 128, 0xFFFF};
  for (std::uint16_t number : unnamed) {
    EXPECT_EQ(RuntimeErrorMessage(number), "Internal error") << "error number " << number;
  }
}

}  // namespace
}  // namespace rt
