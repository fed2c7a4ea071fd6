/*
 * Makes each run's directory under /tmp by having mkdtemp replace the six X's of the pattern in
 * place.
 */
#include "tests/harness/process/run_directory.h"

#include <stdlib.h>

#include <stdexcept>

namespace harness {

std::filesystem::path NewRunDirectory(const std::string& kind) {
  std::string pattern = "/tmp/talv-" + kind + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace harness
