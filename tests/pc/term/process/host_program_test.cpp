/*
 * Writes variants of the running executable to one temporary file and checks which of them
 * RunsOnThisHost accepts. Only the unchanged copy may pass. Cut or altered copies, junk, an empty
 * file and a path with no file must be refused.
 */
#include "pc/term/process/host_program.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pc {
namespace {

namespace fs = std::filesystem;

// Variants of this test's own program file: the one program certain to run here.
TEST(HostProgram, OnlyAWholeProgramForThisMachineRunsHere) {
  std::ifstream self("/proc/self/exe", std::ios::binary);
  const std::string own{std::istreambuf_iterator<char>(self), {}};
  // Otherwise the cut at 100,000 bytes would leave the file whole, and that case would test
  // nothing.
  ASSERT_GT(own.size(), 100'000u);
  std::string other_machine = own;
  other_machine[18] = static_cast<char>(other_machine[18] ^ 0x40);  // e_machine
  std::string other_class = own;
  // The class byte is 1 for 32-bit and 2 for 64-bit, so 3 - 2 gives 1 and 3 - 1 gives 2.
  other_class[4] = static_cast<char>(3 - other_class[4]);  // ELFCLASS32 and 64 swapped
  struct Case {
    const char* what;
    std::string content;
    bool runs;
  };
  const Case cases[] = {
      {"whole", own, true},
      {"cut within its code", own.substr(0, 100'000), false},
      {"cut within its program headers", own.substr(0, 200), false},
      {"another machine", other_machine, false},
      {"another class", other_class, false},
      {"ELF junk",
       "\x7f"
       "ELF junk that no loader takes",
       false},
      {"empty", "", false},
  };
  const fs::path file =
      fs::temp_directory_path() / ("talv-host-program-" + std::to_string(getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The unnamed stream is closed at the end of this statement, so the content is on file before
    // the check reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
    EXPECT_EQ(RunsOnThisHost(file), c.runs);
  }
  fs::remove(file);
  EXPECT_FALSE(RunsOnThisHost(file)) << "missing";
}

}  // namespace
}  // namespace pc
