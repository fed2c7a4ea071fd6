/*
 * Asks the system for the current directory and, on any failure, not only a deleted directory,
 * prints the reason and exits, so a caller that gets a path back need not check for an error.
 */
#include "pc/term/process/current_directory.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace pc {

std::filesystem::path CurrentDirectoryOrEnd() {
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  if (!error) return current;
  const std::string why = error.value() == ENOENT ? "it has been deleted" : error.message();
  std::fprintf(stderr,
               "%s: no current directory (%s): start the program from its installation "
               "directory\n",
               program_invocation_short_name, why.c_str());
  std::exit(kNoCurrentDirectoryExitCode);
}

}  // namespace pc
