#include "talvset/password_refusal.h"

#include "talvset/password_store.h"
#include "talvset/typed_bytes.h"

namespace talv {

pc::ScreenLine RefusalReason(pc::ByteView password, bool console) {
  if (password.size() > kMaxPasswordLength) return pc::ScreenLine(kTooLongReason);
  for (char byte : password) {
    if (byte == '"') return pc::ScreenLine("A password cannot hold a double quote (\").");
  }
  for (char byte : password) {
    if (byte != 0) continue;
    // A zero byte comes from a key without a character, or from a script's character that
    // code page 437 lacks.
    if (console)
      return pc::ScreenLine("Function, cursor and editing keys cannot be part of a password.");
    return pc::ScreenLine("The password holds a zero byte or a character the PC cannot show.");
  }
  for (char byte : password) {
    const auto value = static_cast<std::uint8_t>(byte);
    if (KeyGivesByte(value)) continue;
    constexpr char kHex[] = "0123456789ABCDEF";
    pc::ScreenLine reason("The password holds byte ");
    reason.PushBack(static_cast<std::uint8_t>(kHex[value >> 4]));
    reason.PushBack(static_cast<std::uint8_t>(kHex[value & 15]));
    reason.Append("h, which no key types at the lock.");
    return reason;
  }
  return pc::ScreenLine();
}

}  // namespace talv
