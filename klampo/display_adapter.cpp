#include "klampo/display_adapter.h"

#include "common/display_adapters.h"

namespace talv {
namespace {

namespace bit = adapter_bit;

struct Named {
  std::uint8_t bits;
  pc::ByteView name;
};

// The colour adapters and the monochrome ones; a PC has at most one of each.
constexpr Named kColour[] = {
    {bit::kVgaColour, "VGA colour"}, {bit::kEgaColour, "EGA colour"}, {bit::kCga, "CGA"}};
constexpr Named kMonochrome[] = {{bit::kVgaMono, "VGA mono"},
                                 {bit::kEgaMono, "EGA mono"},
                                 {bit::kHercules, "Hercules"},
                                 {bit::kMda, "MDA"}};

// The first of the table whose bit is in the set; empty when none is.
pc::ByteView First(const Named* table, std::size_t size, std::uint8_t set) {
  for (std::size_t i = 0; i < size; ++i) {
    if ((set & table[i].bits) != 0) return table[i].name;
  }
  return "";
}

}  // namespace

pc::ScreenLine DisplayAdaptersName(std::uint8_t set) {
  const pc::ByteView colour = First(kColour, std::size(kColour), set);
  const pc::ByteView monochrome = First(kMonochrome, std::size(kMonochrome), set);
  if (colour.empty() && monochrome.empty()) return pc::ScreenLine("none found");
  // The colour adapter is the primary display when the equipment word names a colour mode.
  const bool colour_first = (set & bit::kColourInitialMode) != 0 || monochrome.empty();
  pc::ScreenLine name(colour_first ? colour : monochrome);
  const pc::ByteView second = colour_first ? monochrome : colour;
  if (!second.empty()) {
    name.Append(" + ");
    name.Append(second);
  }
  return name;
}

}  // namespace talv
