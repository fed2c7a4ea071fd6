/*
 * Starts Xvfb with the write end of a pipe as its descriptor 3 and reads the display number from
 * the other end, byte by byte, up to the newline.
 */
#include "tests/harness/process/xvfb_server.h"

#include <poll.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace harness {

std::string StartXvfb(std::optional<ChildProcess>& server, const std::string& screen,
                      const std::vector<std::string>& extra, const std::filesystem::path& log,
                      std::chrono::milliseconds limit) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> argv = {"Xvfb", "-displayfd", "3", "-screen", "0", screen};
  argv.insert(argv.end(), extra.begin(), extra.end());
  argv.insert(argv.end(), {"-nolisten", "tcp", "-noreset"});
  server.emplace(ChildOptions{argv, {}, log, -1, fds[1]});
  // With our copy closed, the pipe reaches end of file when the server exits, so the loop breaks
  // at once instead of running to the limit.
  close(fds[1]);
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline && (number.empty() || number.back() != '\n')) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char c;
    if (read(fds[0], &c, 1) != 1) break;
    number.push_back(c);
  }
  close(fds[0]);
  // Digits without their newline may be cut short, so they count as a failure too.
  if (number.empty() || number.back() != '\n') throw std::runtime_error("Xvfb did not start");
  number.pop_back();
  // Appended, not "+": GCC 12's -Wrestrict misreads the inlined concatenation at -O3.
  std::string display = ":";
  display += number;
  return display;
}

}  // namespace harness
