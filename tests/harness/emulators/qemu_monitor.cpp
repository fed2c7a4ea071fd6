/*
 * Talks to QEMU's monitor over a stream socket, using the prompt as the only mark of where an
 * answer ends. Connect must succeed first and consumes the greeting with its prompt; from then on
 * Command sends a line and ReadAnswer collects text up to the next prompt. A failed send or a
 * closed connection resets fd_ to -1, after which Command gives nothing at once.
 */
#include "tests/harness/emulators/qemu_monitor.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

namespace harness {
namespace {

using Clock = std::chrono::steady_clock;
constexpr char kPrompt[] = "(qemu) ";

}  // namespace

QemuMonitor::~QemuMonitor() {
  Close();
}

void QemuMonitor::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool QemuMonitor::Connect(const std::filesystem::path& socket_path,
                          std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = socket_path.string();
  // The path must fit with its terminating zero, which the copy below includes.
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  while (Clock::now() < deadline) {
    // A fresh socket for each try, since POSIX leaves the state of one whose connect failed
    // unspecified.
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      // Were the greeting's prompt left unread, the first command would take it for the end of its
      // own answer.
      if (ReadAnswer(left)) return true;
      Close();
      return false;
    }
    Close();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

std::optional<std::string> QemuMonitor::ReadAnswer(std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  std::string text;
  char buffer[4096];
  // The whole text's end is compared, not the last piece read, because a prompt may arrive split
  // over two reads.
  while (text.size() < std::strlen(kPrompt) ||
         text.compare(text.size() - std::strlen(kPrompt), std::string::npos, kPrompt) != 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    const ssize_t got = read(fd_, buffer, sizeof(buffer));
    if (got <= 0) {
      Close();
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  text.resize(text.size() - std::strlen(kPrompt));
  return text;
}

std::optional<std::string> QemuMonitor::Command(const std::string& line,
                                                std::chrono::milliseconds limit) {
  if (fd_ < 0) return std::nullopt;
  const std::string sent = line + "\n";
  // MSG_NOSIGNAL makes a vanished QEMU an error here instead of a SIGPIPE that would end the test
  // process.
  if (send(fd_, sent.data(), sent.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(sent.size())) {
    Close();
    return std::nullopt;
  }
  auto answer = ReadAnswer(limit);
  if (!answer) return std::nullopt;
  // The monitor echoes the line (with its line editor's escapes) before the answer.
  const auto echoed = answer->find('\n');
  // An answer of nothing but the echo is an empty string, which callers can tell from no answer.
  return echoed == std::string::npos ? std::string() : answer->substr(echoed + 1);
}

}  // namespace harness
