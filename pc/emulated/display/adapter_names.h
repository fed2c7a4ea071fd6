// The adapter models by the names a machine is configured with ("vga", "hercules", ...): the one
// list that the machine builds its adapters from and the terminal PC's settings check names
// against.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "pc/emulated/display/adapter.h"
#include "pc/emulated/display/ega_colours.h"

namespace pc::display {

struct AdapterName {
  std::string_view name;
  // What display the adapter drives; a machine's two adapters must differ in it, as two colour
  // or two monochrome adapters answer at the same memory and ports.
  Display display;
  std::unique_ptr<Adapter> (*make)();
};

// "cga", "mda", "hercules", "hercules-gated", "ega", "ega-mono", "vga", "vga-mono".
std::span<const AdapterName> AdapterNames();

// nullptr for a name that no model has.
const AdapterName* FindAdapterName(std::string_view name);

}  // namespace pc::display
