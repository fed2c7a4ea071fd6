/*
 * Starts programs with a chosen environment and descriptors, waits for them within a limit and
 * ends them. The constructor forks and then blocks on a pipe until the exec has succeeded or
 * reported its errno. Running is where the child is reaped and its status stored; WaitForExit
 * polls it, and Stop and the destructor build on both. RunTool adds a pipe that collects the
 * output of a short-lived program.
 */
#include "tests/harness/process/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace harness {
namespace {

using Clock = std::chrono::steady_clock;

// Runs in the child between fork and exec: only async-signal-safe calls. A failed exec writes
// its errno to error_fd, which the exec closes otherwise.
[[noreturn]] void ExecChild(const ChildOptions& options, char* const* argv, char* const* envp,
                            pid_t parent, int output_fd, int error_fd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // Checked after prctl: a parent that died before that call would send no death signal, but the
  // changed parent id gives it away.
  if (getppid() != parent) _exit(127);
  setpgid(0, 0);
  const int input_fd = options.input_fd >= 0 ? options.input_fd : open("/dev/null", O_RDONLY);
  // Copies made by dup2 do not inherit close-on-exec, so they stay open in the new program while
  // the originals marked with it close.
  dup2(input_fd, 0);
  dup2(output_fd, 1);
  dup2(output_fd, 2);
  if (options.pass_fd >= 0) dup2(options.pass_fd, 3);
  execvpe(argv[0], argv, envp);
  const int error = errno;
  [[maybe_unused]] const ssize_t written = write(error_fd, &error, sizeof(error));
  _exit(127);
}

// Inherited entries whose name is in changes are dropped first, so no name ends up in the list
// with both an old and a new value.
std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (!changes.contains(text.substr(0, text.find('=')))) result.push_back(text);
  }
  for (const auto& [name, value] : changes) result.push_back(name + "=" + value);
  return result;
}

// The pointers lead into the strings themselves, so texts must outlive them unchanged. The
// constructor builds both arrays before the fork, as the child must not allocate.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const ChildOptions& options) {
  std::vector<std::string> args = options.argv;
  std::vector<std::string> environment = Environment(options.environment);
  const std::vector<char*> argv = Pointers(args);
  const std::vector<char*> envp = Pointers(environment);
  int output_fd = options.output_fd;
  if (output_fd < 0) {
    const std::string output = options.output.empty() ? "/dev/null" : options.output.string();
    output_fd = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (output_fd < 0) throw std::runtime_error("cannot open " + output);
  }
  int exec_error[2];
  // Close-on-exec makes the pipe tell the outcomes apart: a successful exec closes it and the read
  // gets 0 bytes, a failed one sends a whole int.
  if (pipe2(exec_error, O_CLOEXEC) != 0) {
    if (options.output_fd < 0) close(output_fd);
    throw std::runtime_error("pipe failed");
  }
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) ExecChild(options, argv.data(), envp.data(), parent, output_fd, exec_error[1]);
  // Saved at once, since the close calls below may change errno.
  const int fork_errno = errno;
  // The parent's own write end has to go before the read, which would otherwise never see the end
  // of the pipe.
  close(exec_error[1]);
  if (options.output_fd < 0) close(output_fd);
  if (pid_ < 0) {
    close(exec_error[0]);
    throw std::runtime_error("fork failed: errno " + std::to_string(fork_errno));
  }
  // A program that is not there fails the test saying so, rather than as a tool that keeps
  // answering nothing (a window that never appears).
  int error = 0;
  ssize_t got = 0;
  do {
    got = read(exec_error[0], &error, sizeof(error));
  } while (got < 0 && errno == EINTR);
  close(exec_error[0]);
  if (got == sizeof(error)) {
    // Reaps the child here, because the destructor does not run for an object whose constructor
    // throws.
    WaitForExit(std::chrono::seconds(5));
    throw std::runtime_error("cannot run " + options.argv.front() + ": " + std::strerror(error));
  }
}

ChildProcess::~ChildProcess() {
  Stop();
}

// A child can be reaped only once, so its status is kept, and from then on the process id is not
// used again. That also keeps Stop from signalling a number the system may have given to another
// process.
bool ChildProcess::Running() {
  if (status_ || pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    // Death by a signal counts as 128 plus its number, as in a shell: SIGKILL (9) gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  return true;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (Running()) {
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status_;
}

// Asks with SIGTERM, then forces with SIGKILL, so it can block for about three seconds.
void ChildProcess::Stop() {
  if (!Running()) return;
  kill(pid_, SIGTERM);
  if (WaitForExit(std::chrono::milliseconds(1000))) return;
  kill(pid_, SIGKILL);
  WaitForExit(std::chrono::milliseconds(2000));
}

std::optional<std::string> RunTool(const std::vector<std::string>& argv,
                                   const std::map<std::string, std::string>& environment,
                                   std::chrono::milliseconds limit) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  std::optional<ChildProcess> child;
  try {
    child.emplace(ChildOptions{argv, environment, {}, fds[1], -1});
  } catch (const std::exception&) {
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  // Only the child's side may hold the write end now, or the loop would wait for the limit instead
  // of the end of the output.
  close(fds[1]);
  std::string out;
  const auto deadline = Clock::now() + limit;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buffer[4096];
    const ssize_t n = read(fds[0], buffer, sizeof(buffer));
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  // The same deadline covers reading and exiting. Once it has passed the limit is 0, which still
  // checks the child once.
  const auto status = child->WaitForExit(std::chrono::milliseconds(std::max<long>(
      0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count())));
  // After a timeout the child may still run; leaving the function destroys it, which calls Stop.
  if (!status || *status != 0) return std::nullopt;
  return out;
}

}  // namespace harness
