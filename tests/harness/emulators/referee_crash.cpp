/*
 * Searches a finished DOSBox log for libpng's fatal message and remembers a hit in a process-wide
 * flag. When the tests fail with that flag set, the program replaces itself through exec and runs
 * them all again. The flag dies with the old process image, while the attempt number crosses over
 * in the environment.
 */
#include "tests/harness/emulators/referee_crash.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace harness {
namespace {

constexpr int kAttempts = 3;
constexpr char kAttemptVariable[] = "TALV_DOSBOX_ATTEMPT";
bool crashed = false;

}  // namespace

void NoteRefereeCrash(const std::filesystem::path& dosbox_log) {
  std::ifstream in(dosbox_log, std::ios::binary);
  const std::string log(std::istreambuf_iterator<char>(in), {});
  if (log.find("libpng error: Invalid IHDR data") == std::string::npos) return;
  crashed = true;
  std::cerr << "DOSBox itself died writing a screenshot of no size (libpng: Invalid IHDR data)\n";
}

bool RefereeCrashed() {
  return crashed;
}

// The copy takes argc + 1 pointers, so the null that ends argv, which execv needs, comes along.
int RunCasesAgainAfterRefereeCrash(int argc, char** argv) {
  // Google Test takes its flags out of argv: the run again gets them as they came.
  std::vector<char*> original(argv, argv + argc + 1);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  if (result == 0 || !crashed) return result;
  const char* previous = std::getenv(kAttemptVariable);
  // An unset variable means attempt 1, which execs as 2, then 3; attempt 3 returns its result.
  const int attempt = previous == nullptr ? 1 : std::atoi(previous);
  if (attempt >= kAttempts) return result;
  std::cerr << "Running the cases again after DOSBox's own crash (attempt " << attempt + 1 << " of "
            << kAttempts << ")\n";
  setenv(kAttemptVariable, std::to_string(attempt + 1).c_str(), 1);
  execv("/proc/self/exe", original.data());
  return result;  // the exec failed: the failure stands
}

}  // namespace harness
