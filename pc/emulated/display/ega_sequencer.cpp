#include "pc/emulated/display/ega_sequencer.h"

namespace pc::display {
namespace {

// The bits each register has; the others read back as 0.
constexpr std::array<std::uint8_t, EgaSequencer::kCount> kDefinedBits = {0x03, 0x3F, 0x0F, 0x3F,
                                                                         0x0F};

}  // namespace

void EgaSequencer::SetRegister(std::uint8_t index, std::uint8_t value) {
  if (index < kCount) registers_[index] = value & kDefinedBits[index];
}

}  // namespace pc::display
