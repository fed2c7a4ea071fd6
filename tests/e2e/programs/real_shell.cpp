// The account's real shell for the tests of talvlogin: it notes in shell-start, in the current
// directory, how it was started (its arguments, its name first; then the signals it found
// ignored, as /proc gives them; then whether the terminal's signal keys are on), says that it
// runs, and waits to be ended.
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  std::ifstream status("/proc/self/status");
  std::string ignored;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("SigIgn:")) ignored = line;
  }
  struct termios modes {};
  const bool terminal = tcgetattr(STDIN_FILENO, &modes) == 0;
  {
    std::ofstream note("shell-start.part");
    for (int i = 0; i < argc; ++i) note << argv[i] << '\n';
    note << '\n'
         << ignored << '\n'
         << (terminal && (modes.c_lflag & ISIG) ? "isig" : "-isig") << '\n';
  }
  std::rename("shell-start.part", "shell-start");
  std::printf("THE REAL SHELL RUNS\n");
  std::fflush(stdout);
  for (;;) pause();
}
