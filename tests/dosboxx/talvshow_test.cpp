// TALVSHOW.EXE in DOSBox-X: its title on every display adapter that DOSBox-X has (the picture
// pixel for pixel in the EGA's exact levels on the EGA and VGA machines, the big-letter title
// cell for cell as the simulated PC shows it on the MDA, Hercules and CGA), and the times of the
// show on a 386 with and without a coprocessor, by the machine's own clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/dosboxx/cpu_settings.h"
#include "tests/harness/emulators/dosboxx_run.h"
#include "tests/harness/emulators/machine_clock.h"
#include "tests/support/dos/dos_installation.h"
#include "tests/support/dos/mode_log.h"
#include "tests/support/dos/run_helpers.h"
#include "tests/support/dos/title_expectations.h"
#include "tests/talvshow/title_installation.h"

namespace dosbox {

using namespace harness;
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kInformationTitle = "TALVSET PROGRAM";
constexpr double kTitleSeconds = 6.0;
constexpr double kInformationSeconds = 4.0;
// How late a first sighting may be, in the machine's time.
constexpr double kSightingSeconds = 0.5;

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// TALVSHOW with its library and a program as TALVSET.EXE, after CALIBRAT.
DosboxXOptions Show(DosboxXOptions options, const std::string& talvset = "TALVSET") {
  options.files["TALVSHOW.PCL"] = talv::testing::BuiltPictureLibrary();
  options.files["TALVSET.EXE"] = FileBytes(DosProgram(talvset));
  options.programs.push_back(DosProgram("TALVSHOW"));
  options.programs.push_back(DosProgram("CALIBRAT"));
  return options;
}

// ---- the title on each machine --------------------------------------------------------------

struct Machine {
  const char* dosboxx;
  const char* adapter;  // the simulated PC's model of it; none for a picture
  int shown_colours;
};

void PrintTo(const Machine& machine, std::ostream* out) {
  *out << machine.dosboxx;
}

class DosboxXTitleTest : public ::testing::TestWithParam<Machine> {};

TEST_P(DosboxXTitleTest, ShowsTheTitleOfItsAdapter) {
  const Machine machine = GetParam();
  DosboxXRun run(Show({.machine = machine.dosboxx, .commands = {"CALIBRAT", "TALVSHOW"}}));
  const auto glyphs = Calibrate(run, machine.shown_colours);
  ASSERT_TRUE(glyphs) << "no calibration screen";
  if (machine.adapter == nullptr) {
    const std::vector<std::uint8_t> expected = ExpectedPicture();
    int wrong = -1;
    const auto shown = run.WaitForScreen(
        [&](const RgbImage& shot) {
          if (IsPictureMode(shot)) wrong = WrongPixels(shot, expected, /*tolerance=*/0);
          return wrong == 0;
        },
        45s);
    ASSERT_TRUE(shown) << (wrong < 0 ? "no 640x350 screen"
                                     : std::to_string(wrong) + " pixels differ at the last look");
    return;
  }
  const pc::TextScreen expected = SimulatedScreen(machine.adapter, 3.0);
  std::vector<std::string> notes;
  const auto shown = run.WaitForScreen(
      [&](const RgbImage& shot) {
        notes = Differences(glyphs->Decode(shot), expected, *glyphs);
        return notes.empty();
      },
      45s);
  ASSERT_TRUE(shown) << notes.size() << " cells differ at the last look:" << FirstNotes(notes);
}

INSTANTIATE_TEST_SUITE_P(Machines, DosboxXTitleTest,
                         ::testing::Values(Machine{"mda", "mda", 3},
                                           Machine{"hercules", "hercules", 3},
                                           Machine{"cga", "cga", 16}, Machine{"ega", nullptr, 16},
                                           Machine{"vgaonly", nullptr, 16},
                                           Machine{"svga_s3", nullptr, 16}),
                         [](const auto& test) { return std::string(test.param.dosboxx); });

// ---- the times of the show ------------------------------------------------------------------

// On a CGA, where the title is text and PULSE shows the BIOS tick count beside it: CLOCK reads
// the count before TALVSHOW starts, PULSE's is read off the first screen with the information
// box, and AHEAD, started as TALVSET, writes the count at its start. The title stands 6 seconds,
// the box 4, and the hand-over comes 10 seconds after the start, as the DOSBox case measures.
class DosboxXTalvshowTimesTest : public ::testing::TestWithParam<CpuSettings> {};

TEST_P(DosboxXTalvshowTimesTest, TitleAndBoxStandTheirSeconds) {
  DosboxXOptions options = WithCpu(GetParam());
  options.machine = "cga";
  options.programs = {DosProgram("PULSE"), DosProgram("CLOCK")};
  options.commands = {"CALIBRAT", "PULSE", "CLOCK", "TALVSHOW"};
  DosboxXRun run(Show(std::move(options), "AHEAD"));
  const auto glyphs = Calibrate(run);
  ASSERT_TRUE(glyphs) << "no calibration screen";
  std::optional<std::uint16_t> box_seen;
  ASSERT_TRUE(WaitForText(
      run, *glyphs,
      [&box_seen](const TextScreen& s) {
        box_seen = PulseTicks(s);
        return Shows(s, kInformationTitle) && box_seen;
      },
      60s))
      << "no information box";
  std::optional<std::string> ahead;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!(ahead = DriveFile(run, "AHEAD.TXT")) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(ahead) << "TALVSHOW did not start its TALVSET";
  run.PressKey("space");
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.ErrorLevel(3), 0) << "keys reached AHEAD that nobody typed";

  const auto readings = ClockReadings(run.ConsoleText());
  ASSERT_EQ(readings.size(), 1u) << "CLOCK's count is not in the console";
  ASSERT_GE(ahead->size(), 8u);
  const auto start = readings[0];
  const auto handed_over = static_cast<std::uint32_t>(std::stoul(ahead->substr(0, 8), nullptr, 16));
  const double title = PulseSeconds(static_cast<std::uint16_t>(start), *box_seen);
  const double box = PulseSeconds(*box_seen, static_cast<std::uint16_t>(handed_over));
  const double show = ClockSeconds(start, handed_over);
  std::cout << "TALVSHOW (DOSBox-X, " << testing::PrintToString(GetParam()) << "): box seen "
            << title << " s after the start, TALVSET " << box << " s later, " << show
            << " s in all, by the BIOS clock\n";
  // The title's 6 seconds are counted from the start, less a tick of the clock's reading.
  EXPECT_GE(title, kTitleSeconds - pc::kTickSeconds);
  EXPECT_LE(title, kTitleSeconds + kSightingSeconds);
  EXPECT_GE(box, kInformationSeconds - kSightingSeconds);
  EXPECT_LE(box, kInformationSeconds + kSightingSeconds);
  EXPECT_GE(show, kTitleSeconds + kInformationSeconds);
  EXPECT_LE(show, kTitleSeconds + kInformationSeconds + 1.0);
}

// ---- the speed of the picture ------------------------------------------------------------

// On a 386 at 3000 cycles, about a 16 MHz 386SX: from TALVSHOW's mode set to the close of the
// library after the picture's last row, by the BIOS ticks that MODELOG noted, beside the time
// that PLANECPY, in the same run, takes to copy as many bytes into the four planes.
constexpr int k386SxCycles = 3000;
constexpr double kPictureSeconds = 0.5;

class DosboxXPictureSpeedTest : public ::testing::TestWithParam<const char*> {};

// What a command of the autoexec wrote to DOS's console: the lines after its echo, up to the next
// prompt. A file of the run is not read: this DOSBox-X now and then crashes on a redirection.
std::string OutputOf(const std::string& console, const std::string& command, int occurrence) {
  const std::string echo = "C:\\>" + command + "\r\n";
  std::size_t at = 0;
  for (int i = 0; i <= occurrence; ++i) {
    at = console.find(echo, at);
    if (at == std::string::npos) return "";
    at += echo.size();
  }
  return console.substr(at, console.find("C:\\>", at) - at);
}

TEST_P(DosboxXPictureSpeedTest, ThePictureIsInWithinHalfASecondOnA386Sx) {
  DosboxXOptions options;
  options.machine = GetParam();
  options.cycles = k386SxCycles;
  options.programs = {DosProgram("PLANECPY"), DosProgram("MODELOG")};
  options.commands = {"PLANECPY", "MODELOG", "TALVSHOW", "MODELOG"};
  DosboxXRun run(Show(std::move(options), "EXITCODE"));
  ASSERT_TRUE(run.WaitForEnd(180s));
  ASSERT_EQ(run.ErrorLevel(2), 0) << "TALVSHOW did not end with its TALVSET's 0";
  const std::string console = run.ConsoleText();

  std::istringstream copy(OutputOf(console, "PLANECPY", 0));
  std::string copy_start, copy_end, rounds;
  ASSERT_TRUE(copy >> copy_start >> copy_end >> rounds) << "PLANECPY wrote no times";
  const double copy_seconds =
      ClockSeconds(static_cast<std::uint32_t>(std::stoul(copy_start, nullptr, 16)),
                   static_cast<std::uint32_t>(std::stoul(copy_end, nullptr, 16))) /
      static_cast<double>(std::stoul(rounds, nullptr, 16));

  const std::string log = OutputOf(console, "MODELOG", 1);
  const auto notes = ModeLogNotes(log);
  const auto mode = FindNote(notes, 0, [](std::uint16_t ax) { return ax == 0x0010; });
  const auto closed = FindNote(notes, mode.value_or(notes.size()),
                               [](std::uint16_t ax) { return ax >> 8 == 0x3E; });
  ASSERT_TRUE(closed) << "no picture mode and a close after it:\n" << log;
  const double picture = SecondsBetween(notes[*mode], notes[*closed]);
  std::cout << "TALVSHOW's picture (DOSBox-X " << GetParam() << ", " << k386SxCycles
            << " cycles): " << picture << " s by the BIOS clock; the plain copy of its 112,000 "
            << "bytes " << copy_seconds << " s: " << picture / copy_seconds << " times the copy\n";
  EXPECT_LE(picture, kPictureSeconds);
}

INSTANTIATE_TEST_SUITE_P(Machines, DosboxXPictureSpeedTest, ::testing::Values("ega", "vgaonly"),
                         [](const auto& test) { return std::string(test.param); });

INSTANTIATE_TEST_SUITE_P(Cpus, DosboxXTalvshowTimesTest,
                         ::testing::Values(k386WithCoprocessor, k386WithoutCoprocessor),
                         CpuSettingsName);

}  // namespace
}  // namespace dosbox
