#include "talvlogin/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace login {
namespace {

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

constexpr int kPassedOn[] = {SIGHUP, SIGTERM};

// The program that runs now, for the handler that passes the signals on: a handler can reach
// nothing else.
volatile std::sig_atomic_t running_child = 0;

void PassOn(int signal) {
  if (running_child > 0) kill(static_cast<pid_t>(running_child), signal);
}

// While it lives, the signals reach the child rather than end the login program. Built right
// after the fork, with the signals held since before it and let through once it is built.
class SignalsPassedOn {
 public:
  SignalsPassedOn(pid_t child, const sigset_t& mask) {
    running_child = child;
    struct sigaction action {};
    action.sa_handler = PassOn;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kPassedOn); ++i) {
      sigaction(kPassedOn[i], &action, &before_[i]);
    }
    sigprocmask(SIG_SETMASK, &mask, nullptr);
  }
  ~SignalsPassedOn() {
    for (std::size_t i = 0; i < std::size(kPassedOn); ++i) {
      sigaction(kPassedOn[i], &before_[i], nullptr);
    }
    running_child = 0;
  }
  SignalsPassedOn(const SignalsPassedOn&) = delete;
  SignalsPassedOn& operator=(const SignalsPassedOn&) = delete;

 private:
  struct sigaction before_[std::size(kPassedOn)]{};
};

// Passes each byte of the reports on and sends its answer back, until the program has ended and
// what it wrote is taken: a process that it started may hold the socket open for longer.
void TakeReports(int reports, pid_t child,
                 const std::function<ProgramCall::ReportAnswer(std::uint8_t)>& on_report) {
  // Readable when the child has ended; without it (a kernel before 5.3) a look every 100 ms.
  const int ended_child = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  bool terminated = false;
  bool child_ended = false;
  for (;;) {
    struct pollfd watched[2] = {{reports, POLLIN, 0}, {child_ended ? -1 : ended_child, POLLIN, 0}};
    const int timeout = child_ended ? 0 : ended_child >= 0 ? -1 : 100;
    const int ready = poll(watched, 2, timeout);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 && child_ended) break;
    if (!child_ended) {
      siginfo_t info{};
      child_ended =
          (watched[1].revents & POLLIN) != 0 ||
          (ended_child < 0 &&
           waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == child);
    }
    if ((watched[0].revents & (POLLIN | POLLHUP)) == 0) continue;
    std::uint8_t bytes[64];
    const ssize_t got = read(reports, bytes, sizeof bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (ssize_t i = 0; i < got; ++i) {
      const ProgramCall::ReportAnswer answer = on_report(bytes[i]);
      // A program that no longer reads has ended, or soon will.
      while (send(reports, &answer.answer, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
      }
      if (answer.end && !terminated) {
        kill(child, SIGTERM);
        terminated = true;
      }
    }
  }
  if (ended_child >= 0) close(ended_child);
}

[[noreturn]] void ReportAndExit(int report, int error) {
  [[maybe_unused]] ssize_t written = write(report, &error, sizeof error);
  _exit(127);
}

// In the child: only async-signal-safe calls, on what the parent prepared.
[[noreturn]] void Become(const ProgramCall& call, const char* path, char* const* arguments,
                         char* const* environment, int report, int reports_out,
                         const sigset_t& mask) {
  // The signals that the login passes on, or sends itself to end a lock, must reach the program
  // even where whoever started the login ignores or blocks them; the program keeps every other
  // one as it was.
  for (int signal : kPassedOn) std::signal(signal, SIG_DFL);
  // The signals that the parent held for the fork are the program's again.
  sigset_t program_mask = mask;
  for (int signal : kPassedOn) sigdelset(&program_mask, signal);
  sigprocmask(SIG_SETMASK, &program_mask, nullptr);
  // The one descriptor that the program inherits beyond the standard three.
  if (reports_out >= 0 && fcntl(reports_out, F_SETFD, 0) != 0) ReportAndExit(report, errno);
  if (chdir(call.directory.c_str()) != 0) ReportAndExit(report, errno);
  if (call.quiet) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0) {
      ReportAndExit(report, errno);
    }
  }
  execve(path, arguments, environment);
  ReportAndExit(report, errno);
}

}  // namespace

std::string ProgramEnd::Description() const {
  if (start_error != 0) return std::string("could not be started: ") + std::strerror(start_error);
  if (signal != 0) {
    return "was ended by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
  }
  return "ended with exit code " + std::to_string(exit_code);
}

ProgramEnd RunInDirectory(const ProgramCall& call) {
  // The program's reports come through this socket; both ends are closed on exec until the
  // child makes its end its own.
  int reports[2] = {-1, -1};
  if (call.on_report && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, reports) != 0) {
    return ProgramEnd{.start_error = errno};
  }
  const auto close_reports = [&reports] {
    for (int& end : reports) {
      if (end >= 0) close(end);
      end = -1;
    }
  };

  const std::string path = (call.directory / call.file).string();
  std::vector<std::string> argument_strings{"./" + call.file};
  std::vector<std::string> environment_strings = call.environment;
  if (call.on_report) environment_strings.push_back("TALV_REPORT_FD=" + std::to_string(reports[1]));
  const std::vector<char*> arguments = Pointers(argument_strings);
  const std::vector<char*> environment = Pointers(environment_strings);

  // The child says through this pipe why it could not become the program; a successful exec
  // closes it unwritten.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    const int error = errno;
    close_reports();
    return ProgramEnd{.start_error = error};
  }
  sigset_t held;
  sigset_t mask;
  sigemptyset(&held);
  for (int signal : kPassedOn) sigaddset(&held, signal);
  sigprocmask(SIG_BLOCK, &held, &mask);
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    close(report[0]);
    close(report[1]);
    close_reports();
    return ProgramEnd{.start_error = error};
  }
  if (child == 0) {
    close(report[0]);
    Become(call, path.c_str(), arguments.data(), environment.data(), report[1], reports[1], mask);
  }
  const SignalsPassedOn passed_on(child, mask);
  close(report[1]);
  if (reports[1] >= 0) close(reports[1]);
  reports[1] = -1;
  ProgramEnd end;
  ssize_t got;
  while ((got = read(report[0], &end.start_error, sizeof end.start_error)) < 0 && errno == EINTR) {
  }
  if (got != sizeof end.start_error) end.start_error = 0;
  close(report[0]);
  if (end.start_error == 0 && call.on_report) TakeReports(reports[0], child, call.on_report);
  close_reports();

  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return ProgramEnd{.start_error = errno};
  }
  if (end.start_error != 0) return end;
  if (WIFSIGNALED(status)) {
    end.signal = WTERMSIG(status);
  } else {
    end.exit_code = WEXITSTATUS(status);
  }
  return end;
}

}  // namespace login
