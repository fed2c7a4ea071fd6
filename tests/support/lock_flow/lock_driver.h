// A machine that runs TALVGATE as a user meets it, for the scenarios of the lock flow: each
// machine's stage gives one (the simulated PC in virtual time, tmux, DOSBox, DOSBox-X), and the
// one table of scenarios runs on them all.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talv::testing {

// The keys that a scenario presses, by what they are rather than by any machine's name for them.
enum class LockKey {
  kLetter,  // "x"
  kSpace,
  kEnter,
  kEscape,
  kF1,
  kCtrlC,
  kCtrlBreak,
  kCtrlZ,
  kCtrlBackslash,
  kCtrlD,
};

class LockDriver {
 public:
  virtual ~LockDriver() = default;

  // Lays out an installation whose password file holds the password (none when it is empty),
  // without the files named, and starts TALVGATE in it. Answers the password file's state as it
  // was laid out (see PasswordFileState).
  virtual std::string Start(const std::string& password,
                            const std::vector<std::string>& without) = 0;
  // Until the screen shows the text whole, within the machine's own limit.
  virtual bool WaitFor(std::string_view text) = 0;
  // What the screen shows, for a failure's message.
  virtual std::string Screen() = 0;
  // A machine without the key (a terminal has no Break) is not pressed it.
  virtual bool HasKey(LockKey /*key*/) const { return true; }
  virtual void Press(LockKey key) = 0;
  // The characters one after the other, as a person types, then ENTER.
  virtual void TypeLine(std::string_view text) = 0;
  // TALVGATE's exit code (errorlevel) once it has ended; nothing while it still runs at the
  // machine's limit. At once: within a limit that a lock screen's 4 seconds would pass.
  virtual std::optional<int> WaitForEnd(bool at_once) = 0;
  // A moment passes, and the program has not ended: it waits.
  virtual bool StillWaits() = 0;
  // The keys come, and nothing changes: the screen stays as it was, and the program neither
  // ends nor lets the machine go on.
  virtual ::testing::AssertionResult Stands(const std::vector<LockKey>& keys) = 0;
  // The password file as the machine keeps it: its bytes, and its time where the machine keeps
  // one.
  virtual std::string PasswordFileState() = 0;

  // The machine's own checks of a screen that the scenario names ("denial"), just seen.
  virtual void Seen(std::string_view /*screen*/) {}
  // The machine's own checks once the scenario is through.
  virtual void Finish() {}
};

}  // namespace talv::testing
