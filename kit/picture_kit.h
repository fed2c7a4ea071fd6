// The picture kit's program-wide state, owned by the program: the work buffer through which every
// file byte passes, and the display the pictures are meant for. The kit keeps nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace talv {

// The kit's display types, 0 to 21. The two of the EGA's 640 by 350 modes are the ones it draws:
// type 4 in mode 0Fh (two colours) and type 5 in mode 10h (sixteen).
inline constexpr std::uint8_t kDisplayEga640x350x2 = 4;
inline constexpr std::uint8_t kDisplayEga640x350x16 = 5;
inline constexpr std::uint8_t kLastDisplayType = 21;
inline constexpr std::uint8_t kNoDisplayType = 0xFF;

struct PictureKit {
  std::span<std::uint8_t> buffer;              // the caller's; empty until SetPictureBuffer
  std::uint8_t display_type = kNoDisplayType;  // accepted by SelectDisplayType
};

// A DOS read must leave this much of the buffer unread: no read asks for more than the buffer's
// size less this.
inline constexpr std::size_t kReadReserve = 10;

// Results of the kit's operations: 0 for success, a negative number for each way to fail.
namespace picture_result {
inline constexpr std::int16_t kDone = 0;
inline constexpr std::int16_t kNotFound = -1;     // the library has no entry of that name
inline constexpr std::int16_t kNoLibrary = -2;    // the library would not open
inline constexpr std::int16_t kBadLibrary = -3;   // a wrong header byte or entry mark
inline constexpr std::int16_t kReadFailed = -4;   // DOS failed a read or a seek
inline constexpr std::int16_t kBadPicture = -5;   // not a PCX picture of a layout we draw
inline constexpr std::int16_t kTruncated = -6;    // the picture ends before its last row
inline constexpr std::int16_t kSmallBuffer = -7;  // no buffer, or one too small for the work
inline constexpr std::int16_t kBadName = -8;      // not a name of 8.3 form
inline constexpr std::int16_t kNoDisplay = -9;    // a display type this PC cannot show
inline constexpr std::int16_t kNotInMode = -10;   // the display is not in the type's mode
}  // namespace picture_result

// Hands the kit the program's work buffer, once, before any picture is looked up.
void SetPictureBuffer(PictureKit& kit, std::span<std::uint8_t> buffer);

}  // namespace talv
