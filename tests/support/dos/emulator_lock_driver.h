// The lock flow's machine in an emulator (DOSBox or DOSBox-X): the installation on C:, and the
// autoexec CALIBRAT, PULSE, TALVGATE. PULSE, resident underneath, counts on every screen while
// the machine takes interrupts, so that a lock-out's screen standing still shows the halt.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/harness/emulators/emulator_run.h"
#include "tests/harness/images/text_screenshot.h"
#include "tests/support/lock_flow/lock_driver.h"

namespace dosbox {

using namespace harness;

// What a stage starts its emulator with: the files and programs of C: and the autoexec's lines.
struct LockRunDrive {
  std::map<std::string, std::string> files;
  std::vector<std::filesystem::path> programs;
  std::vector<std::string> commands;
};
using LockRunStarter = std::function<std::unique_ptr<EmulatorRun>(LockRunDrive drive)>;

class EmulatorLockDriver : public talv::testing::LockDriver {
 public:
  using LockKey = talv::testing::LockKey;

  // With measure_stack, STACKUSE runs after TALVGATE, and a TALVGATE that ended must have left
  // a quarter of its stack.
  explicit EmulatorLockDriver(LockRunStarter start, bool measure_stack = false);

  std::string Start(const std::string& password, const std::vector<std::string>& without) override;
  bool WaitFor(std::string_view text) override;
  std::string Screen() override;
  void Press(LockKey key) override;
  void TypeLine(std::string_view text) override;
  // The errorlevel that the autoexec wrote after TALVGATE.
  std::optional<int> WaitForEnd(bool at_once) override;
  bool StillWaits() override;
  // PULSE stands still too, and the autoexec never goes on.
  ::testing::AssertionResult Stands(const std::vector<LockKey>& keys) override;
  std::string PasswordFileState() override;
  // The lock screen's box is whole and yellow.
  void Seen(std::string_view screen) override;
  void Finish() override;

 private:
  std::optional<TextScreen> Look();

  LockRunStarter start_;
  bool measure_stack_;
  std::unique_ptr<EmulatorRun> run_;
  std::optional<GlyphTable> glyphs_;
  std::optional<TextScreen> last_;  // the screen that the last wait found
  std::set<std::uint16_t> pulses_;  // PULSE's counts on the screens seen
};

}  // namespace dosbox
