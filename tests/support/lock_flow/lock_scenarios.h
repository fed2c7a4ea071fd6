// The lock flow as a user meets it, written once: what is on the disk, what the user does and
// what the screen shows, step by step. Every machine's stage runs each scenario with its own
// LockDriver (RunLockScenario).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/lock_flow/lock_driver.h"

namespace talv::testing {

struct LockStep {
  enum class Kind {
    kSees,      // the screen shows the text (a named screen gets the machine's own checks)
    kPress,     // a key
    kTypeLine,  // a line and ENTER
    kWaits,     // a moment passes and the program is still there
    kStands,    // the lock-out's keys change nothing
    kEnds,      // the program ends with the exit code
  };
  Kind kind = Kind::kSees;
  std::string text{};    // kSees, kTypeLine
  std::string screen{};  // kSees: the screen's name for the machine's own checks, if any
  LockKey key = LockKey::kSpace;
  int exit_code = 0;
  bool at_once = false;  // kEnds: before a lock screen could have come and gone
};

struct LockScenario {
  std::string name;                  // a test name: letters and digits
  std::string password;              // in PASSWORD.SCR; empty: none set
  std::vector<std::string> without;  // installation files that are missing
  std::vector<LockStep> steps;
};

const std::vector<LockScenario>& LockScenarios();

// The keys that a user tries at the lock-out, whatever the machine.
const std::vector<LockKey>& LockOutKeys();

// For the names of parameterised tests.
inline void PrintTo(const LockScenario& scenario, std::ostream* out) {
  *out << scenario.name;
}

}  // namespace talv::testing
