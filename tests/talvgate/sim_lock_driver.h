// The lock flow's machine on the simulated PC: TALVGATE runs on a thread of its own in virtual
// time, and hands the test its turn every 50 ms of that time, so that the scenarios that wait
// for screens on the real machines wait for them here too, at no cost of wall time.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "pc/sim/sim_pc.h"
#include "tests/support/lock_flow/lock_driver.h"

namespace talv::testing {

class SimLockDriver : public LockDriver {
 public:
  SimLockDriver() = default;
  ~SimLockDriver() override;
  SimLockDriver(const SimLockDriver&) = delete;
  SimLockDriver& operator=(const SimLockDriver&) = delete;

  std::string Start(const std::string& password, const std::vector<std::string>& without) override;
  bool WaitFor(std::string_view text) override;
  std::string Screen() override;
  // Its keys are key words, and Ctrl-Break is none.
  bool HasKey(LockKey key) const override { return key != LockKey::kCtrlBreak; }
  void Press(LockKey key) override;
  void TypeLine(std::string_view text) override;
  std::optional<int> WaitForEnd(bool at_once) override;
  bool StillWaits() override;
  ::testing::AssertionResult Stands(const std::vector<LockKey>& keys) override;
  std::string PasswordFileState() override;
  void Seen(std::string_view screen) override;
  void Finish() override;

 private:
  // On the machine's thread, at each turn: gives the test its turn and waits for it to end.
  void TestsTurn(pc::SimPc& sim);
  // The machine runs for the virtual seconds, or until the program has ended.
  void Advance(double seconds);
  void PressAt(double at, const pc::Key& key);

  pc::SimPc sim_;
  std::thread machine_;
  std::mutex mutex_;
  std::condition_variable turn_changed_;
  bool machines_turn_ = true;
  bool ended_ = false;
  bool abandoned_ = false;
  pc::RunResult result_;
  // The next key's time: keys come one after the other, as a person presses them.
  double next_key_ = 0;
  double last_enter_ = 0;  // when the last line's ENTER came
  bool denial_since_entry_ = false;
};

}  // namespace talv::testing
