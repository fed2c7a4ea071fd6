#include "common/error_tables.h"

#include <array>
#include <cstddef>

namespace talv {
namespace {

constexpr std::uint16_t kOtherwise = 127;

// Index: DOS error code 0..32. Code 0 is no DOS error and falls to the catch-all.
constexpr std::array<std::uint16_t, 33> kDosCodeTable = {
    kOtherwise,                                                             // 0
    127,        53,  76,  78,  75,  52,                                     // 1..6
    127,        127, 127, 127, 127, 127, 127, 127,                          // 7..14
    77,         75,  74,  53,  64,  58,  61,  67,  62, 80, 81, 82, 83, 84,  // 15..28
    73,         85,  86,  87,                                               // 29..32
};

// Index: critical-error code 0..12; 13 and above count as 13.
constexpr std::array<std::uint16_t, 14> kCriticalCodeTable = {
    70, 68, 71, 57, 57, 57, 57, 72, 57, 27, 25, 57, 57, kOtherwise,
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

}  // namespace talv
