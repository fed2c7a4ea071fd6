#include "common/keyboard.h"

namespace talv {
namespace {

constexpr pc::FarPtr kBufferHead{0x0040, 0x001A};
constexpr pc::FarPtr kBufferTail{0x0040, 0x001C};
constexpr std::uint16_t kBufferStart = 0x001E;

}  // namespace

void FlushKeyboard(pc::Pc& pc) {
  // The keyboard interrupt must not store a key between the two writes.
  pc.DisableInterrupts();
  pc.PokeWord(kBufferHead, kBufferStart);
  pc.PokeWord(kBufferTail, kBufferStart);
  pc.EnableInterrupts();
}

pc::KeyCode WaitForKey(pc::Pc& pc) {
  pc::KeyCode key = pc.ReadKeyNoWait();
  while (key.IsEmpty()) key = pc.ReadKeyNoWait();
  return key;
}

}  // namespace talv
