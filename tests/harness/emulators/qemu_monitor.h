// QEMU's human monitor on a UNIX socket: one command line in, its answer out (the text up to
// the next "(qemu) " prompt). Every answer is bounded in time.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace harness {

class QemuMonitor {
 public:
  QemuMonitor() = default;
  ~QemuMonitor();
  QemuMonitor(const QemuMonitor&) = delete;
  QemuMonitor& operator=(const QemuMonitor&) = delete;

  // Connects once QEMU has made the socket, and reads its greeting; false at the limit.
  bool Connect(const std::filesystem::path& socket, std::chrono::milliseconds limit);
  // The answer without the echoed command; nothing when QEMU has gone or does not answer.
  std::optional<std::string> Command(const std::string& line,
                                     std::chrono::milliseconds limit = std::chrono::seconds(10));
  bool Connected() const { return fd_ >= 0; }

 private:
  // Up to the next prompt.
  std::optional<std::string> ReadAnswer(std::chrono::milliseconds limit);
  void Close();

  int fd_ = -1;
};

}  // namespace harness
