/*
 * Ties each configured adapter name to its kind of display and to a function that builds the
 * model. Lookups hand out pointers into a constant table that lasts as long as the program, while
 * each call of an entry's make yields a new adapter that the caller owns.
 */
#include "pc/emulated/display/adapter_names.h"

#include "pc/emulated/display/cga_adapter.h"
#include "pc/emulated/display/ega_vga_adapter.h"
#include "pc/emulated/display/mda_adapter.h"

namespace pc::display {
namespace {

// Taking the constructor arguments as template arguments makes each instance a plain function,
// which fits the make pointer.
template <typename Model, auto... kArguments>
std::unique_ptr<Adapter> Make() {
  return std::make_unique<Model>(kArguments...);
}

using Card = MdaAdapter::Card;

// The EGA and VGA rows give the display twice, to the entry and to the constructor, and the two
// must agree.
constexpr AdapterName kAdapterNames[] = {
    {"cga", Display::kColour, Make<CgaAdapter>},
    {"mda", Display::kMonochrome, Make<MdaAdapter, Card::kMda>},
    {"hercules", Display::kMonochrome, Make<MdaAdapter, Card::kHercules>},
    {"hercules-gated", Display::kMonochrome, Make<MdaAdapter, Card::kHerculesGated>},
    {"ega", Display::kColour, Make<EgaVgaAdapter, VideoChip::kEga, Display::kColour>},
    {"ega-mono", Display::kMonochrome, Make<EgaVgaAdapter, VideoChip::kEga, Display::kMonochrome>},
    {"vga", Display::kColour, Make<EgaVgaAdapter, VideoChip::kVga, Display::kColour>},
    {"vga-mono", Display::kMonochrome, Make<EgaVgaAdapter, VideoChip::kVga, Display::kMonochrome>},
};

}  // namespace

std::span<const AdapterName> AdapterNames() {
  return kAdapterNames;
}

const AdapterName* FindAdapterName(std::string_view name) {
  // The match is exact, case included.
  for (const AdapterName& entry : kAdapterNames) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace pc::display
