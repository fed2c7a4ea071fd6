// What a user reads for each of the runtime's error numbers: the fatal report's line on the
// screen and on standard error, and the number as the program's exit code.
#include "runtime/runtime_errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pc/emulated/keys.h"
#include "pc/sim/sim_pc.h"
#include "runtime/runtime.h"

namespace rt {
namespace {

constexpr char kTail[] = " in module TALVGATE at address 1F2A:00AB";

struct Seen {
  std::string line;
  std::string standard_error;
  int exit_code = -1;
};

Seen ReportOf(std::uint16_t number) {
  pc::SimPc sim;
  sim.PressKey(0.5, pc::keys::kEnter);
  const pc::RunResult result = sim.Run(
      [number](pc::Pc& pc) {
        Runtime rt(pc);
        rt.MoveCursor(1, 1);
        rt.FatalError(RuntimeErrorMessage(number), "TALVGATE", pc::FarPtr{0x1F2A, 0x00AB},
                      static_cast<std::uint8_t>(number));
      },
      5);
  std::string line = sim.Screen().Text(1);
  line.erase(line.find_last_not_of(' ') + 1);
  return {line, sim.StandardErrorText(), result.exit_code};
}

TEST(RuntimeErrors, EachNumberIsReportedInTheRuntimesWords) {
  struct Entry {
    std::uint16_t number;
    const char* message;
  };
  const std::vector<Entry> table = {
      {7, "Out of memory"},
      {15, "String too long"},
      {25, "Device fault"},
      {27, "Out of paper"},
      {52, "Bad file name or number"},
      {53, "File not found"},
      {57, "Device I/O error"},
      {58, "File already exists"},
      {61, "Disk full"},
      {62, "Input past end of file"},
      {64, "Bad file name"},
      {67, "Too many files"},
      {68, "Device unavailable"},
      {70, "Permission denied"},
      {71, "Disk not ready"},
      {72, "Disk-media error"},
      {73, "Disk write fault"},
      {74, "Rename across disks"},
      {75, "Path/File access error"},
      {76, "Path not found"},
      {77, "Invalid drive"},
      {78, "Too many open files"},
      {80, "Bad request length"},
      {81, "Seek error"},
      {82, "Unknown media type"},
      {83, "Empty read buffer"},
      {84, "Printer not ready"},
      {85, "Lock violation"},
      {86, "Sharing violation"},
      {87, "Share error"},
      {88, "Bad program file"},
      {127, "Internal error"},
      // A number that the runtime does not know is an internal error, not a blank report.
      {0, "Internal error"},
      {54, "Internal error"},
      {126, "Internal error"},
      {128, "Internal error"},
  };
  for (const Entry& entry : table) {
    const Seen seen = ReportOf(entry.number);
    const std::string report = std::string(entry.message) + kTail;
    EXPECT_EQ(seen.line, report) << "error number " << entry.number;
    EXPECT_EQ(seen.standard_error, report + "\r\n") << "error number " << entry.number;
    EXPECT_EQ(seen.exit_code, entry.number) << "error number " << entry.number;
  }
}

}  // namespace
}  // namespace rt
