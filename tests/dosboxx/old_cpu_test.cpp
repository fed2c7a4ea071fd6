// The programs are 386 code: on an 8086 or a 286 each must refuse to run, at once, with a line
// through DOS that names the 386 and a non-zero errorlevel, before any 386 instruction. CLOCK86,
// in 8086 code, times the refusal by the BIOS clock; the line is read from DOS's console.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/dosbox/dosbox_test_support.h"
#include "tests/dosbox/installation.h"
#include "tests/dosbox/title_expectations.h"
#include "tests/dosboxx/dosboxx_run.h"
#include "tests/dosboxx/machine_clock.h"
#include "tests/title/title_installation.h"

namespace dosbox {
namespace {

using namespace std::chrono_literals;

// The errorlevel of the refusal (to be settled with the start-up code's refusal).
constexpr int kRefusedCpuErrorLevel = 86;
// Within a second or two of the machine's time, the DOS loader's share included.
constexpr double kRefusalSeconds = 2.0;

struct OldCpu {
  const char* cputype;
  const char* program;
};

void PrintTo(const OldCpu& old, std::ostream* out) {
  *out << old.program << " on a " << old.cputype;
}

class DosboxXOldCpuTest : public ::testing::TestWithParam<OldCpu> {};

TEST_P(DosboxXOldCpuTest, ProgramRefusesAtOnceNamingThe386) {
  const auto [cputype, program] = GetParam();
  DosboxXOptions options{.cputype = cputype,
                         .files = {{"PASSWORD.SCR", PasswordFile("kept secret")},
                                   {"TALVSHOW.PCL", talv::testing::BuiltPictureLibrary()}},
                         .programs = Installation(),
                         .commands = {"CLOCK86", program, "CLOCK86"}};
  options.programs.push_back(DosProgram("TALVSHOW"));
  options.programs.push_back(std::filesystem::path(TALV_DOS_DIR) / "CLOCK86.COM");
  DosboxXRun run(std::move(options));
  // A program that does not refuse may wait for a key, or hang: the wait is bounded.
  const bool ended = run.WaitForEnd(20s);
  const std::string console = run.ConsoleText();
  // What the program wrote through DOS: between its command line and the next command's.
  const std::string command = std::string(">") + program + "\r\n";
  const auto from = console.find(command);
  const auto to = console.find(">CALL ", from == std::string::npos ? 0 : from);
  const std::string said =
      from == std::string::npos ? "" : console.substr(from + command.size(), to - from);
  std::cout << program << " on a " << cputype << " said: \"" << said.substr(0, 200) << "\"\n";
  ASSERT_TRUE(ended) << program << " did not end on a " << cputype;
  EXPECT_NE(said.find("386"), std::string::npos) << "no line naming the 386";
  EXPECT_EQ(run.ErrorLevel(1), kRefusedCpuErrorLevel);
  const auto readings = ClockReadings(console);
  ASSERT_EQ(readings.size(), 2u) << "CLOCK86 did not run twice";
  EXPECT_LE(ClockSeconds(readings[0], readings[1]), kRefusalSeconds);
}

std::vector<OldCpu> OldCpus() {
  std::vector<OldCpu> cases;
  for (const char* cputype : {"8086", "286"}) {
    for (const char* program : {"TALVGATE", "TALVSET", "KLAMPO", "TALVSHOW"}) {
      cases.push_back({cputype, program});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cpus, DosboxXOldCpuTest, ::testing::ValuesIn(OldCpus()),
                         [](const auto& test) {
                           return std::string("cpu") + test.param.cputype + "_" +
                                  test.param.program;
                         });

}  // namespace
}  // namespace dosbox
