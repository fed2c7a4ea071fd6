#include "pc/host/display/make_adapter.h"

#include "pc/host/display/cga_adapter.h"
#include "pc/host/display/ega_vga_adapter.h"
#include "pc/host/display/mda_adapter.h"

namespace pc::display {

std::unique_ptr<Adapter> MakeAdapter(std::string_view name) {
  using Card = MdaAdapter::Card;
  if (name == "cga") return std::make_unique<CgaAdapter>();
  if (name == "mda") return std::make_unique<MdaAdapter>(Card::kMda);
  if (name == "hercules") return std::make_unique<MdaAdapter>(Card::kHercules);
  if (name == "hercules-gated") return std::make_unique<MdaAdapter>(Card::kHerculesGated);
  if (name == "ega") return std::make_unique<EgaVgaAdapter>(VideoChip::kEga, Display::kColour);
  if (name == "ega-mono") {
    return std::make_unique<EgaVgaAdapter>(VideoChip::kEga, Display::kMonochrome);
  }
  if (name == "vga") return std::make_unique<EgaVgaAdapter>(VideoChip::kVga, Display::kColour);
  if (name == "vga-mono") {
    return std::make_unique<EgaVgaAdapter>(VideoChip::kVga, Display::kMonochrome);
  }
  return nullptr;
}

}  // namespace pc::display
