// The adapter models by the names a machine is configured with.
#pragma once

#include <memory>
#include <string_view>

#include "pc/emulated/display/adapter.h"

namespace pc::display {

// The model of that name (adapter_names.h); nullptr for any other name.
std::unique_ptr<Adapter> MakeAdapter(std::string_view name);

}  // namespace pc::display
