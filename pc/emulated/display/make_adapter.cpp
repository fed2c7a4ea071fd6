/*
 * Turns a configured name into an adapter by calling the maker in its table entry.
 */
#include "pc/emulated/display/make_adapter.h"

#include "pc/emulated/display/adapter_names.h"

namespace pc::display {

std::unique_ptr<Adapter> MakeAdapter(std::string_view name) {
  const AdapterName* entry = FindAdapterName(name);
  return entry != nullptr ? entry->make() : nullptr;
}

}  // namespace pc::display
