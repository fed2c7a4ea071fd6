#include "common/keyboard.h"

namespace talv {

void FlushKeyboard(rt::Runtime& rt) {
  rt.DiscardTypedKeys();
}

pc::KeyCode WaitForKey(rt::Runtime& rt) {
  pc::KeyCode key = rt.ReadKeyNoWait();
  while (key.IsEmpty()) key = rt.ReadKeyNoWait();
  return key;
}

}  // namespace talv
