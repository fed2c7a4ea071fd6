// The two tables through which the file layer turns a failure into its error number: one for
// the DOS error code of a failed call, one for the code that DOS hands a critical-error handler.
#pragma once

#include <cstdint>

namespace talv {

// The layer records its own failures under codes of the first table's that DOS itself never
// returns from the calls the layer makes, so that every number comes out of the one table. They
// are slots of that table, not DOS's errors: a DOS sharing violation is 32, the slot of a file
// that another program has open is 31. (A name the layer refuses has no slot: 19, where it once
// stood, is DOS's write-protected disk, which DOS does return.)
namespace layer_code {
inline constexpr std::uint16_t kRefusedHandle = 6;     // a standard device's handle to close
inline constexpr std::uint16_t kShortRead = 23;        // fewer bytes than the buffer holds
inline constexpr std::uint16_t kEmptyBuffer = 27;      // a read into no bytes at all
inline constexpr std::uint16_t kLockedByAnother = 30;  // DOS said lock violation
inline constexpr std::uint16_t kInUseByAnother = 31;   // DOS said sharing violation
}  // namespace layer_code

std::uint16_t ErrorNumberForDosCode(std::uint16_t dos_code);
std::uint16_t ErrorNumberForCriticalCode(std::uint8_t critical_code);

// The layer's code for a file that another opening shuts out, from the extended error that DOS 3
// and later keep behind "access denied" or a critical error; 0 when it is neither a sharing nor a
// lock violation.
std::uint16_t ShutOutCode(std::uint16_t extended_error);

}  // namespace talv
