// Values that cross the DOS interface: results, times, attributes and error codes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/critical_answers.h"

namespace pc {

// Carry set means failure; ax then holds the DOS error code. DX:AX carries 32-bit results
// (the file position of function 42h).
struct DosResult {
  bool carry = false;
  std::uint16_t ax = 0;
  std::uint16_t dx = 0;

  bool failed() const { return carry; }
  std::uint32_t dx_ax() const { return (static_cast<std::uint32_t>(dx) << 16) | ax; }
};

struct DosVersion {
  std::uint8_t major = 6;
  std::uint8_t minor = 22;
};

struct DosTime {
  std::uint8_t hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

// The time of day counted in hundredths since midnight, as DOS gives it, and back.
inline constexpr std::uint32_t kHundredthsPerDay = 8'640'000;
constexpr std::uint32_t HundredthsSinceMidnight(const DosTime& time) {
  const std::uint32_t minutes = std::uint32_t{time.hours} * 60 + time.minutes;
  return (minutes * 60 + time.seconds) * 100 + time.hundredths;
}
constexpr DosTime DosTimeOfHundredths(std::uint32_t hundredths) {
  const std::uint32_t seconds = hundredths / 100;
  return DosTime{
      static_cast<std::uint8_t>(seconds / 3600), static_cast<std::uint8_t>(seconds / 60 % 60),
      static_cast<std::uint8_t>(seconds % 60), static_cast<std::uint8_t>(hundredths % 100)};
}

struct DosDate {
  std::uint16_t year = 1980;
  std::uint8_t month = 1, day = 1;
};

struct DosExtendedError {
  std::uint16_t code = 0;
  std::uint8_t error_class = 0, action = 0, locus = 0;
};

// The find record that functions 4Eh and 4Fh keep in the disk transfer area: what the search
// goes on from, then the entry found (attributes at 21, time, date, size, the name at 30).
inline constexpr std::size_t kFindRecordSize = 43;

namespace attr {
inline constexpr std::uint8_t kReadOnly = 0x01;
inline constexpr std::uint8_t kHidden = 0x02;
inline constexpr std::uint8_t kSystem = 0x04;
inline constexpr std::uint8_t kVolumeLabel = 0x08;
inline constexpr std::uint8_t kDirectory = 0x10;
inline constexpr std::uint8_t kArchive = 0x20;
}  // namespace attr

// The device information word of a handle (function 44h, AL=0, in dx). A character device
// has bit 7 set; the console is 80D3h. A file has bit 7 clear and its drive in bits 0-5.
namespace device_info {
inline constexpr std::uint16_t kConsoleInput = 0x01;
inline constexpr std::uint16_t kConsoleOutput = 0x02;
inline constexpr std::uint16_t kDriveMask = 0x3F;   // of a file: 0 = A:, 2 = C:
inline constexpr std::uint16_t kNotWritten = 0x40;  // of a file: nothing written through it
inline constexpr std::uint16_t kCharacterDevice = 0x80;
inline constexpr std::uint16_t kConsole = 0x80D3;
}  // namespace device_info

// The access byte of function 3Dh, in AL: the access in bits 0-2, the sharing mode (DOS 3 and
// later) in bits 4-6. Bit 3 is reserved; bit 7 keeps the handle from a child.
namespace open_mode {
inline constexpr std::uint8_t kReadOnly = 0x00;
inline constexpr std::uint8_t kWriteOnly = 0x01;
inline constexpr std::uint8_t kReadWrite = 0x02;
inline constexpr std::uint8_t kAccessMask = 0x07;
inline constexpr std::uint8_t kReserved = 0x08;
inline constexpr std::uint8_t kCompatibility = 0x00;
inline constexpr std::uint8_t kDenyAll = 0x10;
inline constexpr std::uint8_t kDenyWrite = 0x20;
inline constexpr std::uint8_t kDenyRead = 0x30;
inline constexpr std::uint8_t kDenyNone = 0x40;
inline constexpr std::uint8_t kSharingMask = 0x70;
inline constexpr std::uint8_t kNoInherit = 0x80;
}  // namespace open_mode

// Where function 42h counts the distance from, in AL.
namespace seek_method {
inline constexpr std::uint8_t kFromStart = 0;
inline constexpr std::uint8_t kFromCurrent = 1;
inline constexpr std::uint8_t kFromEnd = 2;
}  // namespace seek_method

namespace dos_error {
inline constexpr std::uint16_t kInvalidFunction = 1;
inline constexpr std::uint16_t kFileNotFound = 2;
inline constexpr std::uint16_t kPathNotFound = 3;
inline constexpr std::uint16_t kTooManyOpenFiles = 4;
inline constexpr std::uint16_t kAccessDenied = 5;
inline constexpr std::uint16_t kInvalidHandle = 6;
inline constexpr std::uint16_t kNotEnoughMemory = 8;
inline constexpr std::uint16_t kInvalidFormat = 11;
inline constexpr std::uint16_t kInvalidAccessCode = 12;
inline constexpr std::uint16_t kInvalidDrive = 15;
inline constexpr std::uint16_t kNotSameDevice = 17;
inline constexpr std::uint16_t kNoMoreFiles = 18;
inline constexpr std::uint16_t kWriteProtected = 19;
inline constexpr std::uint16_t kSeekError = 25;
inline constexpr std::uint16_t kWriteFault = 29;
inline constexpr std::uint16_t kSharingViolation = 32;
inline constexpr std::uint16_t kLockViolation = 33;
inline constexpr std::uint16_t kFileExists = 80;
inline constexpr std::uint16_t kFailOnInt24 = 83;
}  // namespace dos_error

// Codes that DOS hands a critical-error handler in the low byte of DI.
namespace critical_error {
inline constexpr std::uint8_t kWriteProtected = 0;
inline constexpr std::uint8_t kUnknownUnit = 1;
inline constexpr std::uint8_t kDriveNotReady = 2;
inline constexpr std::uint8_t kGeneralFailure = 12;
}  // namespace critical_error

}  // namespace pc
