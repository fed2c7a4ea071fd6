// The temporary directory of one run of an emulator or a terminal under test: made anew, so that
// runs in parallel never share one, and removed by its owner when the run ends.
#pragma once

#include <filesystem>
#include <string>

namespace harness {

// /tmp/talv-<kind>-XXXXXX, made; throws when it cannot be.
std::filesystem::path NewRunDirectory(const std::string& kind);

}  // namespace harness
