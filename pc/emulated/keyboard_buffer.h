// The BIOS keyboard buffer in the data area: a ring of words (scan code high, character low)
// between the start and end pointers at 0040:0080 and 0040:0082, read at the head and filled at
// the tail. Head equal to tail is empty; one slot always stays free, so 15 keys fit.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pc/emulated/address_space.h"

namespace pc::keyboard_buffer {

// As the keyboard interrupt stores a keystroke; false when the buffer is full (key dropped).
bool Store(AddressSpace& memory, std::uint16_t word);
// As the BIOS read takes one: the word at the head, the head moving on.
std::optional<std::uint16_t> Take(AddressSpace& memory);
// The word at the head, left there.
std::optional<std::uint16_t> Peek(const AddressSpace& memory);
int Pending(const AddressSpace& memory);
// The words waiting, oldest first, left there.
std::vector<std::uint16_t> Waiting(const AddressSpace& memory);

}  // namespace pc::keyboard_buffer
