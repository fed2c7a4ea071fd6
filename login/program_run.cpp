#include "login/program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace login {
namespace {

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

[[noreturn]] void ReportAndExit(int report, int error) {
  [[maybe_unused]] ssize_t written = write(report, &error, sizeof error);
  _exit(127);
}

// In the child: only async-signal-safe calls, on what the parent prepared.
[[noreturn]] void Become(const ProgramCall& call, const char* path, char* const* arguments,
                         char* const* environment, int report) {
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
  const std::string path = (call.directory / call.file).string();
  std::vector<std::string> argument_strings{"./" + call.file};
  std::vector<std::string> environment_strings = call.environment;
  const std::vector<char*> arguments = Pointers(argument_strings);
  const std::vector<char*> environment = Pointers(environment_strings);

  // The child says through this pipe why it could not become the program; a successful exec
  // closes it unwritten.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return ProgramEnd{.start_error = errno};
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    return ProgramEnd{.start_error = error};
  }
  if (child == 0) {
    close(report[0]);
    Become(call, path.c_str(), arguments.data(), environment.data(), report[1]);
  }
  close(report[1]);
  ProgramEnd end;
  ssize_t got;
  while ((got = read(report[0], &end.start_error, sizeof end.start_error)) < 0 && errno == EINTR) {
  }
  if (got != sizeof end.start_error) end.start_error = 0;
  close(report[0]);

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
