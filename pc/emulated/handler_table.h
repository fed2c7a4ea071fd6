// Interrupt handlers of our own and the far addresses that stand for them. A vector holds a far
// address; calling it means finding the handler registered there.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/far_ptr.h"
#include "pc/registers.h"

namespace pc {

class HandlerTable {
 public:
  // Program handlers get addresses in a segment of their own, one paragraph apart.
  static constexpr std::uint16_t kSegment = 0xF000;
  static constexpr std::uint16_t kFirstOffset = 0x1000;

  struct Entry {
    FarPtr address;
    InterruptFn function;
    void* context;
  };

  // The same function and context always get the same address.
  FarPtr Register(InterruptFn function, void* context);
  // A handler of the machine itself (BIOS, DOS) at the address where it lives.
  void RegisterAt(FarPtr address, InterruptFn function, void* context);
  const Entry* Find(FarPtr address) const;

 private:
  std::vector<Entry> entries_;
  std::uint16_t next_offset_ = kFirstOffset;
};

}  // namespace pc
