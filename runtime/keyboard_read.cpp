#include "pc/bios_data_area.h"
#include "pc/bios_keyboard.h"
#include "runtime/runtime.h"

namespace rt {

pc::KeyCode Runtime::ReadKeyNoWait() {
  namespace keyboard = pc::bios_keyboard;
  pc::KeyCode key;
  pc::Registers check;
  check.set_ah(keyboard::kCheck);
  pc_.KeyboardService(check);
  if (check.zero()) return key;
  pc::Registers read;
  read.set_ah(keyboard::kRead);
  pc_.KeyboardService(read);
  const std::uint8_t character = read.al();
  const std::uint8_t scan = read.ah();
  if (character == keyboard::kNoCharacter || (character == keyboard::kGreyKey && scan != 0)) {
    key.length = 2;
    key.bytes[0] = 0;
    key.bytes[1] = scan;
  } else {
    key.length = 1;
    key.bytes[0] = character;
  }
  return key;
}

void Runtime::DiscardTypedKeys() {
  pc_.DisableInterrupts();
  pc_.PokeWord(pc::bda::At(pc::bda::kKeyboardHead), pc::bda::kKeyboardBuffer);
  pc_.PokeWord(pc::bda::At(pc::bda::kKeyboardTail), pc::bda::kKeyboardBuffer);
  pc_.EnableInterrupts();
}

}  // namespace rt
