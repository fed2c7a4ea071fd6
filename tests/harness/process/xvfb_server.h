// An X server of a test run's own, headless (Xvfb): -displayfd picks a free display and writes
// its number, so runs in parallel do not collide, and -noreset keeps it from resetting (and
// refusing connections for a moment) when its last client goes.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/harness/process/child_process.h"

namespace harness {

// Starts the server with a screen of the given geometry ("800x600x24") and the extra arguments,
// its output appended to the log, and gives its display (":12"). Throws when it has not said
// its display within the limit.
std::string StartXvfb(std::optional<ChildProcess>& server, const std::string& screen,
                      const std::vector<std::string>& extra, const std::filesystem::path& log,
                      std::chrono::milliseconds limit);

}  // namespace harness
