// The terminal PC's drive C: is the current directory, where the programs look for their
// files. A process whose current directory has been deleted has no drive at all: the lock
// would find none of its files, so such a start fails before anything else happens.
#pragma once

#include <filesystem>

namespace pc {

// The exit code of a start without a current directory: what the program needs is not there,
// as for a program that waits for a key with no terminal.
inline constexpr int kNoCurrentDirectoryExitCode = 66;

// The current directory; when it has gone, a line on standard error and the end of the process.
std::filesystem::path CurrentDirectoryOrEnd();

}  // namespace pc
