/*
 * Gives handlers far addresses that a vector can hold and finds the handler again by comparing
 * addresses.
 */
#include "pc/emulated/handler_table.h"

#include <algorithm>

namespace pc {

FarPtr HandlerTable::Register(InterruptFn function, void* context) {
  auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    // The segment test skips entries that RegisterAt placed outside kSegment, so such a function
    // still gets an address here.
    return e.function == function && e.context == context && e.address.segment == kSegment;
  });
  if (same != entries_.end()) return same->address;
  FarPtr address{kSegment, next_offset_};
  next_offset_ = static_cast<std::uint16_t>(next_offset_ + 0x10);
  entries_.push_back(Entry{address, function, context});
  return address;
}

void HandlerTable::RegisterAt(FarPtr address, InterruptFn function, void* context) {
  entries_.push_back(Entry{address, function, context});
}

// The result points into the vector, so a later registration may invalidate it.
const HandlerTable::Entry* HandlerTable::Find(FarPtr address) const {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.address == address; });
  return it == entries_.end() ? nullptr : &*it;
}

}  // namespace pc
