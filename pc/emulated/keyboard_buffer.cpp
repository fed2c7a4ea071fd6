/*
 * Works the BIOS key ring directly in the emulated memory, so a program that moves the pointers
 * itself changes the same state. Each function reads the pointers afresh and keeps nothing between
 * calls. Store advances only the tail and Take only the head, while the other functions leave
 * memory as it was.
 */
#include "pc/emulated/keyboard_buffer.h"

#include "pc/bios_data_area.h"

namespace pc::keyboard_buffer {
namespace {

struct Ring {
  std::uint16_t start, end;
};

// A program may have written anything into the bounds; fall back to the standard buffer when
// they do not describe a ring, so that the pointers always stay inside the data segment.
Ring Bounds(const AddressSpace& memory) {
  std::uint16_t start = memory.Word(bda::At(bda::kKeyboardStart));
  std::uint16_t end = memory.Word(bda::At(bda::kKeyboardEnd));
  // Four bytes is the least that holds a key, as one of the two slots stays free.
  if (start >= end || end - start < 4 || (end - start) % 2 != 0) {
    return Ring{bda::kKeyboardBuffer, bda::kKeyboardBufferEnd};
  }
  return Ring{start, end};
}

// A pointer at or past the end goes back to the start: in a ring from 1Eh to 3Eh, 3Ch is followed
// by 1Eh.
std::uint16_t Following(Ring ring, std::uint16_t pointer) {
  std::uint16_t next = static_cast<std::uint16_t>(pointer + 2);
  return next >= ring.end ? ring.start : next;
}

}  // namespace

bool Store(AddressSpace& memory, std::uint16_t word) {
  Ring ring = Bounds(memory);
  std::uint16_t head = memory.Word(bda::At(bda::kKeyboardHead));
  std::uint16_t tail = memory.Word(bda::At(bda::kKeyboardTail));
  std::uint16_t next = Following(ring, tail);
  // Were the tail to reach the head, a full ring would read as empty.
  if (next == head) return false;
  memory.SetWord(bda::At(tail), word);
  memory.SetWord(bda::At(bda::kKeyboardTail), next);
  return true;
}

std::optional<std::uint16_t> Take(AddressSpace& memory) {
  Ring ring = Bounds(memory);
  std::uint16_t head = memory.Word(bda::At(bda::kKeyboardHead));
  std::uint16_t tail = memory.Word(bda::At(bda::kKeyboardTail));
  if (head == tail) return std::nullopt;
  std::uint16_t word = memory.Word(bda::At(head));
  memory.SetWord(bda::At(bda::kKeyboardHead), Following(ring, head));
  return word;
}

std::optional<std::uint16_t> Peek(const AddressSpace& memory) {
  std::uint16_t head = memory.Word(bda::At(bda::kKeyboardHead));
  std::uint16_t tail = memory.Word(bda::At(bda::kKeyboardTail));
  if (head == tail) return std::nullopt;
  return memory.Word(bda::At(head));
}

std::vector<std::uint16_t> Waiting(const AddressSpace& memory) {
  Ring ring = Bounds(memory);
  std::vector<std::uint16_t> words;
  std::uint16_t head = memory.Word(bda::At(bda::kKeyboardHead));
  const std::uint16_t tail = memory.Word(bda::At(bda::kKeyboardTail));
  // Bounded by the ring's size, whatever a program wrote into the pointers.
  for (int i = 0; head != tail && i < (ring.end - ring.start) / 2; ++i) {
    words.push_back(memory.Word(bda::At(head)));
    head = Following(ring, head);
  }
  return words;
}

int Pending(const AddressSpace& memory) {
  Ring ring = Bounds(memory);
  int head = memory.Word(bda::At(bda::kKeyboardHead));
  int tail = memory.Word(bda::At(bda::kKeyboardTail));
  int size = ring.end - ring.start;
  // The tail may have wrapped below the head. In a 32-byte ring with head 3Ah and tail 20h the
  // difference is -26; adding the size gives 6 bytes, so 3 keys. The second remainder brings a
  // difference that was not negative back into range.
  return (((tail - head) % size + size) % size) / 2;
}

}  // namespace pc::keyboard_buffer
