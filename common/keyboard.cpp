#include "common/keyboard.h"

#include "pc/bios_data_area.h"

namespace talv {
namespace {

constexpr pc::FarPtr kBufferHead = pc::bda::At(pc::bda::kKeyboardHead);
constexpr pc::FarPtr kBufferTail = pc::bda::At(pc::bda::kKeyboardTail);
constexpr std::uint16_t kBufferStart = pc::bda::kKeyboardBuffer;

}  // namespace

void FlushKeyboard(pc::Pc& pc) {
  // The keyboard interrupt must not store a key between the two writes.
  pc.DisableInterrupts();
  pc.PokeWord(kBufferHead, kBufferStart);
  pc.PokeWord(kBufferTail, kBufferStart);
  pc.EnableInterrupts();
}

pc::KeyCode WaitForKey(rt::Runtime& rt) {
  pc::KeyCode key = rt.ReadKeyNoWait();
  while (key.IsEmpty()) key = rt.ReadKeyNoWait();
  return key;
}

}  // namespace talv
