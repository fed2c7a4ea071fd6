#include "tests/support/dos/emulator_lock_driver.h"

#include <chrono>
#include <thread>
#include <utility>

#include "tests/harness/emulators/machine_clock.h"
#include "tests/support/dos/dos_installation.h"
#include "tests/support/dos/run_helpers.h"

namespace dosbox {

using namespace harness;
namespace {

using namespace std::chrono_literals;

// TALVGATE is the autoexec's third command, after CALIBRAT and PULSE.
constexpr std::size_t kTalvgate = 2;
// The lock screen's four seconds before the prompt, in an emulator slowed by a busy machine.
constexpr auto kWaitLimit = 60s;

// The emulators' names of the keys (xdotool's).
std::string KeyName(talv::testing::LockKey key) {
  using talv::testing::LockKey;
  switch (key) {
    case LockKey::kLetter:
      return "x";
    case LockKey::kSpace:
      return "space";
    case LockKey::kEnter:
      return "Return";
    case LockKey::kEscape:
      return "Escape";
    case LockKey::kF1:
      return "F1";
    case LockKey::kCtrlC:
      return "ctrl+c";
    case LockKey::kCtrlBreak:
      return "ctrl+Break";
    case LockKey::kCtrlZ:
      return "ctrl+z";
    case LockKey::kCtrlBackslash:
      return "ctrl+backslash";
    case LockKey::kCtrlD:
      return "ctrl+d";
  }
  return "space";
}

}  // namespace

EmulatorLockDriver::EmulatorLockDriver(LockRunStarter start, bool measure_stack)
    : start_(std::move(start)), measure_stack_(measure_stack) {}

std::string EmulatorLockDriver::Start(const std::string& password,
                                      const std::vector<std::string>& without) {
  // The installation's programs by their names without the extension.
  std::vector<std::string> programs_without;
  bool password_file = true;
  for (const std::string& name : without) {
    if (name == "PASSWORD.SCR") {
      password_file = false;
    } else if (name.ends_with(".EXE")) {
      programs_without.push_back(name.substr(0, name.size() - 4));
    } else {
      ADD_FAILURE() << "no installation file " << name;
    }
  }
  LockRunDrive drive{.files = {},
                     .programs = Installation(programs_without),
                     .commands = {"CALIBRAT", "PULSE", "TALVGATE"}};
  if (password_file) drive.files["PASSWORD.SCR"] = PasswordFile(password);
  drive.programs.push_back(DosProgram("PULSE"));
  if (measure_stack_) drive.commands.push_back(StackUseCommand("TALVGATE"));
  std::string laid_out = password_file ? drive.files["PASSWORD.SCR"] : "(none)";
  run_ = start_(std::move(drive));
  glyphs_ = Calibrate(*run_);
  if (!glyphs_) ADD_FAILURE() << "no calibration screen";
  return laid_out;
}

std::optional<TextScreen> EmulatorLockDriver::Look() {
  if (!glyphs_) return std::nullopt;
  const auto shot = run_->Screenshot();
  if (!shot) return std::nullopt;
  return glyphs_->Decode(*shot);
}

bool EmulatorLockDriver::WaitFor(std::string_view text) {
  if (!glyphs_) return false;
  last_ = WaitForText(
      *run_, *glyphs_,
      [&](const TextScreen& s) {
        if (const auto ticks = PulseTicks(s)) pulses_.insert(*ticks);
        return Shows(s, text);
      },
      kWaitLimit);
  return last_.has_value();
}

std::string EmulatorLockDriver::Screen() {
  const std::optional<TextScreen> screen = Look();
  if (!screen) return "(no screen)";
  std::string text;
  for (int row = 0; row < TextScreen::kRows; ++row) text += screen->Text(row) + "\n";
  return text;
}

void EmulatorLockDriver::Press(LockKey key) {
  run_->PressKey(KeyName(key));
}

void EmulatorLockDriver::TypeLine(std::string_view text) {
  run_->TypeText(std::string(text));
  run_->PressKey("Return");
}

std::optional<int> EmulatorLockDriver::WaitForEnd(bool at_once) {
  // At once, as a busy machine's emulator counts it: before the lock screen's 4 seconds, a key
  // and the prompt could have come.
  if (!run_->WaitForEnd(at_once ? 9s : 30s)) return std::nullopt;
  return run_->ErrorLevel(kTalvgate);
}

bool EmulatorLockDriver::StillWaits() {
  return !run_->WaitForEnd(500ms);
}

::testing::AssertionResult EmulatorLockDriver::Stands(const std::vector<LockKey>& keys) {
  if (pulses_.size() < 2) {
    return ::testing::AssertionFailure()
           << "PULSE never counted: a still screen would show nothing";
  }
  // A tick may still have been on its way when the lock-out was seen.
  std::this_thread::sleep_for(300ms);
  const std::optional<TextScreen> before = Look();
  for (LockKey key : keys) Press(key);
  // Some tenths of a second of the machine's time, in which a running PULSE would have counted.
  std::this_thread::sleep_for(1s);
  const std::optional<TextScreen> after = Look();
  if (!before || !after) return ::testing::AssertionFailure() << "no screenshot";
  if (after->cells != before->cells || after->cursor != before->cursor) {
    return ::testing::AssertionFailure() << "the screen changed (or PULSE counted on)";
  }
  if (run_->WaitForEnd(500ms)) return ::testing::AssertionFailure() << "the run ended";
  if (run_->ErrorLevel(kTalvgate)) return ::testing::AssertionFailure() << "the autoexec went on";
  return ::testing::AssertionSuccess();
}

std::string EmulatorLockDriver::PasswordFileState() {
  return DriveFile(*run_, "PASSWORD.SCR").value_or("(none)");
}

void EmulatorLockDriver::Seen(std::string_view screen) {
  if (screen == "lock_screen" && last_ && glyphs_) {
    EXPECT_TRUE(LockBox(*last_, *glyphs_)) << "the box is not whole and yellow";
  }
}

void EmulatorLockDriver::Finish() {
  if (measure_stack_ && run_->ErrorLevel(kTalvgate)) ExpectStackToSpare(*run_, "TALVGATE");
}

}  // namespace dosbox
