// A field of /proc/PID/status, as the e2e tests read what a program of theirs holds or did.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace e2e {

// The value after "NAME:", spaces left off; nothing when the process or the field is gone.
inline std::optional<std::string> StatusField(int pid, std::string_view name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  const std::string key = std::string(name) + ":";
  for (std::string line; std::getline(status, line);) {
    if (!line.starts_with(key)) continue;
    const std::size_t value = line.find_first_not_of(" \t", key.size());
    return value == std::string::npos ? std::string() : line.substr(value);
  }
  return std::nullopt;
}

}  // namespace e2e
