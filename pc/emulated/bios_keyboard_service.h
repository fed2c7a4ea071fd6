// The BIOS's keyboard: interrupt 16h (read a key, waiting for one; look for one; the shift
// state) over the keyboard buffer in the data area, and the keyboard interrupt that stores each
// keystroke there.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/emulated/address_space.h"
#include "pc/emulated/keys.h"
#include "pc/emulated/poll_watch.h"
#include "pc/far_ptr.h"
#include "pc/registers.h"

namespace pc {

// What the keyboard services need of the machine while a program waits for a key.
class KeyboardMachine {
 public:
  virtual std::uint64_t NowMicros() = 0;
  // False when no keystroke can ever arrive.
  virtual bool HasKeyboard() = 0;
  // A program waits for a key that cannot come: the run ends.
  [[noreturn]] virtual void EndWithoutKeyboard() = 0;
  // The program has found no key and looks again: wait until something may have changed (a
  // keystroke, or a tick that runs code of the program), then deliver what came.
  virtual void IdleForKey() = 0;

 protected:
  ~KeyboardMachine() = default;
};

class BiosKeyboardService {
 public:
  // The memory and the watch outlive the service.
  BiosKeyboardService(AddressSpace& memory, PollWatch& watch, KeyboardMachine& machine);

  // Interrupt 16h with the function in AH.
  void Service(Registers& regs);
  // As the keyboard interrupt does: the key goes into the buffer unless it is full.
  void KeyStroke(Key key);
  // The program wrote the bytes at `at`: true when that emptied the buffer by its pointers (a
  // flush) while it held keys that the program had not read.
  bool DiscardedUnread(FarPtr at, std::uint32_t bytes);

  int KeysWaiting() const;
  // Oldest first, scan code high, character low.
  std::vector<std::uint16_t> KeysInBuffer() const;

 private:
  AddressSpace& memory_;
  PollWatch& watch_;
  KeyboardMachine& machine_;
  // Keys stored by the keyboard interrupt and not yet read through the BIOS.
  int keys_unread_ = 0;
};

}  // namespace pc
