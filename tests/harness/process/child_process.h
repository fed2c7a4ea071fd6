// A process that a DOSBox test starts: bounded in time, ended when its owner goes (also when the
// test process dies: the child gets SIGKILL with its parent).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace harness {

struct ChildOptions {
  std::vector<std::string> argv;
  std::map<std::string, std::string> environment;  // added to (or replacing in) ours
  std::filesystem::path output;  // stdout and stderr (appended); /dev/null when empty
  int output_fd = -1;            // instead of `output`, when set
  int pass_fd = -1;              // stays open in the child as descriptor 3
  int input_fd = -1;             // standard input; /dev/null when unset
};

class ChildProcess {
 public:
  // Throws when the program cannot be run (not on PATH, say), naming it.
  explicit ChildProcess(const ChildOptions& options);
  ~ChildProcess();  // Stop()
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool Running();
  // The exit status once the process has ended, or nothing when it still runs at the limit.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);
  // SIGTERM, then SIGKILL if it has not ended within a short while.
  void Stop();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a tool to its end within the limit and gives its standard output; nothing when it failed
// or ran too long (it is killed then). Like ChildProcess, throws when the tool cannot be run.
std::optional<std::string> RunTool(const std::vector<std::string>& argv,
                                   const std::map<std::string, std::string>& environment,
                                   std::chrono::milliseconds limit = std::chrono::seconds(5));

}  // namespace harness
