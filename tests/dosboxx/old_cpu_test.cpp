// The programs are 386 code: on an 8086 or a 286 each must refuse to run, at once, with a line
// through DOS that names the 386 and a non-zero errorlevel, before any 386 instruction. CLOCK86,
// in 8086 code, times the refusal by the BIOS clock, read from DOS's console; the line goes to
// standard error, which the emulator passes on only to its screen, so it is read there, with
// the glyphs learnt once from CALIBRAT on a 386 of the same machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/harness/emulators/dosboxx_run.h"
#include "tests/harness/emulators/machine_clock.h"
#include "tests/support/dos/dos_installation.h"
#include "tests/support/dos/run_helpers.h"
#include "tests/support/dos/title_expectations.h"
#include "tests/talvshow/title_installation.h"

namespace dosbox {

using namespace harness;
namespace {

using namespace std::chrono_literals;

// The start-up's errorlevel for a CPU older than a 386.
constexpr int kRefusedCpuErrorLevel = 255;
constexpr std::string_view kRefusal = "This program needs a 386 or later processor.";
// Within a second or two of the machine's time, the DOS loader's share included.
constexpr double kRefusalSeconds = 2.0;

struct OldCpu {
  const char* cputype;
  const char* program;
};

void PrintTo(const OldCpu& old, std::ostream* out) {
  *out << old.program << " on a " << old.cputype;
}

const std::optional<GlyphTable>& Glyphs() {
  static const std::optional<GlyphTable> glyphs = [] {
    DosboxXRun run({.programs = {DosProgram("CALIBRAT")}, .commands = {"CALIBRAT"}});
    return Calibrate(run);
  }();
  return glyphs;
}

class DosboxXOldCpuTest : public ::testing::TestWithParam<OldCpu> {};

TEST_P(DosboxXOldCpuTest, ProgramRefusesAtOnceNamingThe386) {
  const auto [cputype, program] = GetParam();
  const auto& glyphs = Glyphs();
  ASSERT_TRUE(glyphs) << "no calibration screen on a 386";
  DosboxXOptions options{.cputype = cputype,
                         .files = {{"PASSWORD.SCR", PasswordFile("kept secret")},
                                   {"TALVSHOW.PCL", talv::testing::BuiltPictureLibrary()}},
                         .programs = Installation(),
                         .commands = {"CLOCK86", program, "CLOCK86", "PAUSE"}};
  options.programs.push_back(DosProgram("TALVSHOW"));
  options.programs.push_back(std::filesystem::path(TALV_DOS_DIR) / "CLOCK86.COM");
  DosboxXRun run(std::move(options));
  // A program that does not refuse may wait for a key, or hang: the waits are bounded.
  const auto refused = WaitForText(
      run, *glyphs, [](const TextScreen& s) { return Shows(s, kRefusal); }, 60s);
  EXPECT_TRUE(refused) << "no line naming the 386";
  run.PressKey("space");
  ASSERT_TRUE(run.WaitForEnd(60s)) << program << " did not end on a " << cputype;
  EXPECT_EQ(run.ErrorLevel(1), kRefusedCpuErrorLevel);
  const auto readings = ClockReadings(run.ConsoleText());
  ASSERT_EQ(readings.size(), 2u) << "CLOCK86 did not run twice";
  const double seconds = ClockSeconds(readings[0], readings[1]);
  std::cout << program << " on a " << cputype << ": refused in " << seconds << " s\n";
  EXPECT_LE(seconds, kRefusalSeconds);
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

class DosboxXOldCpuBootTest : public ::testing::TestWithParam<const char*> {};

// TALVBOOT's resident part is 8086 code, and its decision refuses as every program does: the boot
// stops with a screen that names the 386, and no shell starts, whatever is typed.
TEST_P(DosboxXOldCpuBootTest, TheBootStopsNamingThe386) {
  const auto& glyphs = Glyphs();
  ASSERT_TRUE(glyphs) << "no calibration screen on a 386";
  DosboxXOptions options{.cputype = GetParam(),
                         .files = {{"PASSWORD.SCR", PasswordFile("kept secret")}},
                         .programs = Installation(),
                         .commands = {"TALVBOOT Z:\\COMMAND.COM"}};
  options.programs.push_back(DosProgram("TALVBOOT"));
  DosboxXRun run(std::move(options));
  const auto stopped = WaitForText(
      run, *glyphs,
      [](const TextScreen& s) { return Shows(s, "This PC needs a 386 or later processor."); }, 60s);
  ASSERT_TRUE(stopped) << "no stop naming the 386";
  EXPECT_TRUE(Shows(*stopped, "TALVBOOT cannot let this PC start:"));
  run.TypeText("exit");
  run.PressKey("Return");
  EXPECT_FALSE(run.WaitForEnd(3s)) << "the boot went on";
}

INSTANTIATE_TEST_SUITE_P(Cpus, DosboxXOldCpuBootTest, ::testing::Values("8086", "286"),
                         [](const auto& test) { return std::string("cpu") + test.param; });

}  // namespace
}  // namespace dosbox
