/*
 * Answers interrupt 16h out of the keyboard buffer in emulated memory, which KeyStroke fills and
 * the read functions drain. When a program waits on an empty buffer, control passes to the
 * machine's IdleForKey, which delivers what came, and the buffer is then looked at again. The keys
 * themselves are not copied here; keys_unread_ is kept beside the buffer so that DiscardedUnread
 * can tell a flush from a buffer emptied by ordinary reads.
 */
#include "pc/emulated/bios_keyboard_service.h"

#include <optional>

#include "pc/bios_data_area.h"
#include "pc/bios_keyboard.h"
#include "pc/emulated/keyboard_buffer.h"

namespace pc {

BiosKeyboardService::BiosKeyboardService(AddressSpace& memory, PollWatch& watch,
                                         KeyboardMachine& machine)
    : memory_(memory), watch_(watch), machine_(machine) {}

void BiosKeyboardService::Service(Registers& regs) {
  switch (regs.ah()) {
    case bios_keyboard::kRead:
    case bios_keyboard::kEnhancedRead: {
      // The BIOS waits for a key, the machine idle until one comes.
      std::optional<std::uint16_t> word = keyboard_buffer::Take(memory_);
      // IdleForKey may return because of a tick rather than a keystroke, so one retry would not be
      // enough.
      while (!word) {
        if (!machine_.HasKeyboard()) machine_.EndWithoutKeyboard();
        watch_.FoundNoKey(machine_.NowMicros());
        machine_.IdleForKey();
        word = keyboard_buffer::Take(memory_);
      }
      // The count can already be 0, as when the program put the word into the buffer itself.
      if (keys_unread_ > 0) --keys_unread_;
      regs.ax = *word;
      return;
    }
    case bios_keyboard::kCheck:
    case bios_keyboard::kEnhancedCheck: {
      std::optional<std::uint16_t> word = keyboard_buffer::Peek(memory_);
      // A look that finds the buffer empty right after another one is a program polling:
      // nothing can change before the next event.
      if (!word && watch_.RepeatsEmptyKeyCheck()) {
        machine_.IdleForKey();
        word = keyboard_buffer::Peek(memory_);
      }
      regs.set_zero(!word);
      if (word) {
        regs.ax = *word;
        return;
      }
      if (!machine_.HasKeyboard()) machine_.EndWithoutKeyboard();
      watch_.SawEmptyKeyCheck(machine_.NowMicros());
      return;
    }
    case bios_keyboard::kShiftFlags:
      regs.set_al(0);  // no shift key is held; the programs never ask for more
      return;
    default:
      return;
  }
}

void BiosKeyboardService::KeyStroke(Key key) {
  // Scan code 1Eh with character 61h is stored as 1E61h. A key that a full buffer refuses is not
  // counted as unread.
  if (keyboard_buffer::Store(memory_, static_cast<std::uint16_t>(key.scan << 8 | key.ascii))) {
    ++keys_unread_;
  }
}

bool BiosKeyboardService::DiscardedUnread(FarPtr at, std::uint32_t bytes) {
  constexpr std::uint32_t kFirst = FarPtr{bda::kSegment, bda::kKeyboardHead}.Linear();
  constexpr std::uint32_t kLast = FarPtr{bda::kSegment, bda::kKeyboardTail}.Linear() + 1;
  const std::uint32_t linear = at.Linear();
  // The write must overlap the span from the head pointer's first byte to the tail pointer's
  // second, which is why kLast adds 1.
  if (linear > kLast || linear + bytes <= kFirst) return false;
  if (keyboard_buffer::Pending(memory_) != 0 || keys_unread_ == 0) return false;
  // Zeroing the count reports a flush once, even if the program goes on to write the other
  // pointer.
  keys_unread_ = 0;
  return true;
}

int BiosKeyboardService::KeysWaiting() const {
  return keyboard_buffer::Pending(memory_);
}

std::vector<std::uint16_t> BiosKeyboardService::KeysInBuffer() const {
  return keyboard_buffer::Waiting(memory_);
}

}  // namespace pc
