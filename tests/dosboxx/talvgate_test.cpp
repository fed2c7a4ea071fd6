// TALVGATE.EXE in DOSBox-X on a 386, with and without a coprocessor: the lock flow's scenarios,
// and the times of the lock screen and of the access screen by the machine's own clock (PULSE's
// count on every screenshot), since DOSBox-X's clock runs on, and slower than the wall clock,
// while the test looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/dosboxx/cpu_settings.h"
#include "tests/harness/emulators/dosboxx_run.h"
#include "tests/harness/emulators/machine_clock.h"
#include "tests/support/dos/dos_installation.h"
#include "tests/support/dos/emulator_lock_driver.h"
#include "tests/support/dos/run_helpers.h"
#include "tests/support/lock_flow/lock_scenario_run.h"

namespace dosbox {

using namespace harness;
namespace {

using namespace std::chrono_literals;
namespace text = screen_text;

constexpr char kPassword[] = "Open Sesame";
// The autoexec: CALIBRAT, PULSE, TALVGATE, and CALIBRAT again, whose screen marks TALVGATE's end.
constexpr std::size_t kTalvgate = 2;
constexpr double kBoxSeconds = 4.0;
constexpr double kAccessSeconds = 1.0;
// How late a first sighting of a screen may be: the screenshots of a busy host come some tenths
// of a second apart in the machine's time.
constexpr double kSightingSeconds = 0.5;

// The lock screen's box stands within rows 1 to 23 and columns 1 to 69 (from 1).
bool BoxInPlace(std::pair<int, int> top_left) {
  constexpr int kHeight = 5, kWidth = 33;
  const auto [row, column] = top_left;
  return row >= 0 && row + kHeight - 1 <= 22 && column >= 0 && column + kWidth - 1 <= 68;
}

class DosboxXTalvgateTest : public ::testing::TestWithParam<CpuSettings> {
 protected:
  void SetUp() override {
    DosboxXOptions options = WithCpu(GetParam());
    options.files = {{"PASSWORD.SCR", PasswordFile(kPassword)}};
    options.programs = Installation();
    options.programs.push_back(DosProgram("PULSE"));
    options.commands = {"CALIBRAT", "PULSE", "TALVGATE", "CALIBRAT"};
    run_.emplace(std::move(options));
    glyphs_ = Calibrate(*run_);
    ASSERT_TRUE(glyphs_) << "no calibration screen";
  }

  // A screen decoded whole, with PULSE's count on it (the halted machine's screen may have
  // none, if the halt came before PULSE had drawn on it).
  struct Sighting {
    TextScreen screen;
    std::uint16_t ticks;
  };
  std::optional<Sighting> Look(bool without_ticks = false) {
    const auto shot = run_->Screenshot();
    if (!shot) return std::nullopt;
    TextScreen screen = glyphs_->Decode(*shot);
    const auto ticks = PulseTicks(screen);
    if (!screen.problems.empty() || (!ticks && !without_ticks)) return std::nullopt;
    return Sighting{std::move(screen), ticks.value_or(0)};
  }
  std::optional<Sighting> WaitFor(const std::function<bool(const TextScreen&)>& wanted,
                                  std::chrono::milliseconds limit = 45s,
                                  bool without_ticks = false) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline && run_->Running()) {
      if (auto seen = Look(without_ticks); seen && wanted(seen->screen)) return seen;
      std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
  }
  std::optional<Sighting> WaitFor(std::string_view wanted, std::chrono::milliseconds limit = 45s) {
    return WaitFor([wanted](const TextScreen& s) { return Shows(s, wanted); }, limit);
  }

  void Type(const std::string& line) {
    run_->TypeText(line);
    run_->PressKey("Return");
  }

  void ReachPrompt() {
    ASSERT_TRUE(WaitFor(text::kLocked));
    run_->PressKey("x");
    ASSERT_TRUE(WaitFor(text::kPrompt)) << "no prompt after a key at the lock screen";
  }

  std::optional<DosboxXRun> run_;
  std::optional<GlyphTable> glyphs_;
};

// The lock screen: the box whole and yellow wherever it stands, a new place every 4 seconds of
// the machine's time (a place may come twice in a row: then 8). Any key, the prompt; the right
// password, the access screen for a second and errorlevel 0.
TEST_P(DosboxXTalvgateTest, TheBoxAndTheAccessScreenKeepTheirTimes) {
  struct Place {
    std::pair<int, int> at;
    std::uint16_t first_seen;
  };
  std::vector<Place> places;
  const auto started = std::chrono::steady_clock::now();
  while (places.size() < 3 && std::chrono::steady_clock::now() - started < 90s) {
    const auto seen = Look();
    if (!seen) continue;
    const auto box = LockBox(seen->screen, *glyphs_);
    if (!box) {
      // Between two places the screen is blank; anything else of the box is a broken one.
      EXPECT_FALSE(Shows(seen->screen, "LOCKED!")) << "a box that is not whole and yellow";
      continue;
    }
    EXPECT_TRUE(BoxInPlace(*box)) << "box at row " << box->first << " column " << box->second;
    if (places.empty() || places.back().at != *box) places.push_back({*box, seen->ticks});
  }
  ASSERT_EQ(places.size(), 3u) << "the box did not move on twice";
  std::cout << "TALVGATE (DOSBox-X, " << testing::PrintToString(GetParam()) << "): box moved after";
  for (std::size_t i = 1; i < places.size(); ++i) {
    const double seconds = PulseSeconds(places[i - 1].first_seen, places[i].first_seen);
    const double periods = std::max(1.0, std::round(seconds / kBoxSeconds));
    EXPECT_NEAR(seconds, periods * kBoxSeconds, kSightingSeconds) << "place " << i;
    std::cout << " " << seconds << " s";
  }
  std::cout << " of the machine's time\n";

  ReachPrompt();
  Type(kPassword);
  const auto access = WaitFor(text::kPermitted);
  ASSERT_TRUE(access) << "no access screen";
  const auto after = WaitFor([](const TextScreen& s) { return !Shows(s, text::kPermitted); });
  ASSERT_TRUE(after) << "the access screen stayed";
  const double shown = PulseSeconds(access->ticks, after->ticks);
  std::cout << "TALVGATE (DOSBox-X): access screen seen for " << shown << " s\n";
  EXPECT_GE(shown, kAccessSeconds - kSightingSeconds);
  EXPECT_LE(shown, kAccessSeconds + kSightingSeconds);

  // The second CALIBRAT waits for a key.
  ASSERT_TRUE(WaitFor([](const TextScreen& s) { return s.Text(1, 1, 3) == "ABC"; }));
  run_->PressKey("space");
  ASSERT_TRUE(run_->WaitForEnd());
  EXPECT_EQ(run_->ErrorLevel(kTalvgate), 0);
  EXPECT_EQ(DriveFile(*run_, "PASSWORD.SCR"), PasswordFile(kPassword));
}

// The lock flow's scenarios, as everywhere else, on either CPU.
using LockFlowCase = std::tuple<talv::testing::LockScenario, CpuSettings>;
std::string LockFlowCaseName(const ::testing::TestParamInfo<LockFlowCase>& each) {
  return std::get<0>(each.param).name + "_" +
         CpuSettingsName({std::get<1>(each.param), each.index});
}

class DosboxXLockFlowTest : public ::testing::TestWithParam<LockFlowCase> {};

TEST_P(DosboxXLockFlowTest, RunsAsAUserMeetsIt) {
  const CpuSettings cpu = std::get<1>(GetParam());
  EmulatorLockDriver driver([cpu](LockRunDrive drive) {
    DosboxXOptions options = WithCpu(cpu);
    options.files = std::move(drive.files);
    options.programs = std::move(drive.programs);
    options.commands = std::move(drive.commands);
    return std::make_unique<DosboxXRun>(std::move(options));
  });
  talv::testing::RunLockScenario(std::get<0>(GetParam()), driver);
}

INSTANTIATE_TEST_SUITE_P(LockFlow, DosboxXLockFlowTest,
                         ::testing::Combine(::testing::ValuesIn(talv::testing::LockScenarios()),
                                            ::testing::Values(k386WithCoprocessor,
                                                              k386WithoutCoprocessor)),
                         LockFlowCaseName);

INSTANTIATE_TEST_SUITE_P(Cpus, DosboxXTalvgateTest,
                         ::testing::Values(k386WithCoprocessor, k386WithoutCoprocessor),
                         CpuSettingsName);

}  // namespace
}  // namespace dosbox
