// The lock flow's machine in a real terminal: a copy of the installed programs, TALVGATE run in
// tmux.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/installed_copy.h"
#include "tests/harness/terminals/tmux_terminal.h"
#include "tests/support/lock_flow/lock_driver.h"

namespace e2e {

using namespace harness;

class TmuxLockDriver : public talv::testing::LockDriver {
 public:
  using LockKey = talv::testing::LockKey;

  std::string Start(const std::string& password, const std::vector<std::string>& without) override;
  bool WaitFor(std::string_view text) override;
  std::string Screen() override;
  // A terminal has no Break key.
  bool HasKey(LockKey key) const override { return key != LockKey::kCtrlBreak; }
  void Press(LockKey key) override;
  void TypeLine(std::string_view text) override;
  // The terminal is given back as it was found, too.
  std::optional<int> WaitForEnd(bool at_once) override;
  bool StillWaits() override;
  ::testing::AssertionResult Stands(const std::vector<LockKey>& keys) override;
  std::string PasswordFileState() override;
  // A lock that stands ends only by a signal, and gives the terminal back then too.
  void Finish() override;

 private:
  InstalledCopy install_;
  std::optional<TmuxTerminal> term_;
};

}  // namespace e2e
