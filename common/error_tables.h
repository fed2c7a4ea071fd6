// The two tables through which the file layer turns a failure into its error number: one for
// the DOS error code of a failed call, one for the code that DOS hands a critical-error handler.
#pragma once

#include <cstdint>

namespace talv {

// The layer records its own failures under DOS error codes that DOS itself never returns from
// the calls the layer makes, so that every number comes out of the one table.
namespace own_code {
inline constexpr std::uint16_t kRefusedHandle = 6;
inline constexpr std::uint16_t kNameRefused = 19;
inline constexpr std::uint16_t kShortRead = 23;
inline constexpr std::uint16_t kEmptyBuffer = 27;
inline constexpr std::uint16_t kLockViolation = 30;
inline constexpr std::uint16_t kSharingViolation = 31;
}  // namespace own_code

std::uint16_t ErrorNumberForDosCode(std::uint16_t dos_code);
std::uint16_t ErrorNumberForCriticalCode(std::uint8_t critical_code);

}  // namespace talv
