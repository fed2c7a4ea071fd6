/*
 * Runs a program on a pseudo-terminal made by forkpty and exchanges bytes with it through the
 * master descriptor. The constructor builds the arguments and environment before the fork, so that
 * the child has little left to do but change directory and exec. Running() reaps the child when it
 * has ended and stores its status, which the destructor relies on.
 */
#include "tests/harness/terminals/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace harness {
namespace {

using Clock = std::chrono::steady_clock;

winsize WindowSize(const PtySize& size) {
  winsize w{};
  w.ws_col = static_cast<unsigned short>(size.columns);
  w.ws_row = static_cast<unsigned short>(size.rows);
  w.ws_xpixel = static_cast<unsigned short>(size.pixel_width);
  w.ws_ypixel = static_cast<unsigned short>(size.pixel_height);
  return w;
}

}  // namespace

PtyProgram::PtyProgram(const std::filesystem::path& directory, const std::string& program,
                       const std::map<std::string, std::string>& environment, PtySize size) {
  std::vector<std::string> texts;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    if (!environment.contains(name) && name != "TALV_GRAPHICS" && name != "TMUX") {
      texts.push_back(text);
    }
  }
  for (const auto& [name, value] : environment) texts.push_back(name + "=" + value);
  // Pointers are taken only once `texts` is complete: a later push_back could move the strings and
  // leave them dangling.
  std::vector<char*> envp;
  for (auto& text : texts) envp.push_back(text.data());
  envp.push_back(nullptr);
  std::string path = (directory / program).string();
  std::string dir = directory.string();
  char* argv[] = {path.data(), nullptr};

  winsize w = WindowSize(size);
  const pid_t parent = getpid();
  pid_ = forkpty(&master_, nullptr, nullptr, &w);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    // The death signal covers a parent that dies after this call; the getppid check catches one
    // that died before it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent || chdir(dir.c_str()) != 0) _exit(127);
    execve(path.c_str(), argv, envp.data());
    _exit(127);
  }
  fcntl(master_, F_SETFD, FD_CLOEXEC);
}

void PtyProgram::Write(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(master_, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw std::runtime_error("the pseudo-terminal takes no input");
    done += static_cast<std::size_t>(written);
  }
}

PtyProgram::~PtyProgram() {
  // The program leads the pseudo-terminal's session: its group goes with it, what it forked
  // included.
  if (pid_ > 0) kill(-pid_, SIGKILL);
  // Running() reaps a program that has already ended; the blocking wait is for one that SIGKILL is
  // still taking down.
  if (pid_ > 0 && Running()) waitpid(pid_, nullptr, 0);
  if (master_ >= 0) close(master_);
}

std::string PtyProgram::ReadUntilQuiet(Milliseconds quiet, Milliseconds limit,
                                       const std::function<bool(const std::string&)>& complete) {
  std::string out;
  bool done = false;
  const auto deadline = Clock::now() + limit;
  for (;;) {
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    // With 3000 ms left and a `quiet` of 200, incomplete output may pause for all 3000, complete
    // output for 200.
    const auto wait = done ? std::min(left, quiet) : left;
    pollfd p{master_, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(wait.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      if (done) break;
      continue;
    }
    char buffer[65536];
    const ssize_t n = read(master_, buffer, sizeof(buffer));
    // Linux reports EIO, not end of file, once the terminal's other side is closed; both end the
    // loop.
    if (n <= 0) break;  // the program has ended
    out.append(buffer, static_cast<std::size_t>(n));
    // Judged anew on everything read so far, so a further chunk can make the output incomplete
    // again.
    done = complete ? complete(out) : true;
  }
  return out;
}

bool PtyProgram::Running() {
  if (status_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return false;
}

void PtyProgram::Resize(PtySize size) {
  const winsize w = WindowSize(size);
  ioctl(master_, TIOCSWINSZ, &w);
}

}  // namespace harness
