// One of the installation's programs, run before the shell in the installation directory (the
// programs look for their files in the current directory, as on DOS), waited for to its end.
// It inherits the login program's ignored signals; nothing is looked up on a PATH. A hang-up or
// SIGTERM that reaches the login program meanwhile is passed on to it, and the login program
// waits for its end: what it reported before it ended is never lost.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace login {

struct ProgramEnd {
  int start_error = 0;  // errno of a chdir or exec that failed; then nothing ran
  int exit_code = 0;
  int signal = 0;  // the signal that ended it, if one did
  bool Success() const { return start_error == 0 && signal == 0 && exit_code == 0; }
  std::string Description() const;  // "ended with exit code 3", "was ended by signal 9 (...)"
};

struct ProgramCall {
  std::filesystem::path directory;
  std::string file;                      // a file in the directory: "TALVGATE.EXE"
  std::vector<std::string> environment;  // NAME=value entries
  bool quiet = false;                    // standard input and output /dev/null, as in a script
  // With it, the program gets one end of a stream socket, named by TALV_REPORT_FD: each byte
  // that it reports there is passed here as it comes, and the answer goes back to it. With
  // `end`, the program is ended (SIGTERM) once it has the answer; what it reports until its
  // end is still passed.
  struct ReportAnswer {
    std::uint8_t answer;
    bool end = false;
  };
  std::function<ReportAnswer(std::uint8_t report)> on_report;
};

ProgramEnd RunInDirectory(const ProgramCall& call);

}  // namespace login
