// What a read of an adapter's port gives: the byte, and for a port whose bits move with the
// beam (a status port), when they next move.
#pragma once

#include <cstdint>
#include <optional>

namespace pc::display {

struct PortRead {
  std::uint8_t value = 0xFF;
  // When the value next changes by itself (a retrace bit), in machine microseconds; nullopt
  // when it changes only when the program writes something.
  std::optional<std::uint64_t> changes_at;
};

}  // namespace pc::display
