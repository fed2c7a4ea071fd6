/*
 * Plays a scenario's steps in order on whatever machine the driver stands for. Start comes first,
 * and the password file's state that it answers is held until the end, when Finish has run and the
 * state is read again. Each step has a trace worded by Described, so a failure names the step it
 * came from.
 */
#include "tests/support/lock_flow/lock_scenario_run.h"

#include <string>
#include <vector>

namespace talv::testing {
namespace {

std::string Described(const LockStep& step, std::size_t number) {
  std::string text = "step " + std::to_string(number + 1) + ": ";
  switch (step.kind) {
    case LockStep::Kind::kSees:
      return text + "sees \"" + step.text + "\"";
    case LockStep::Kind::kPress:
      return text + "presses key " + std::to_string(static_cast<int>(step.key));
    case LockStep::Kind::kTypeLine:
      return text + "types \"" + step.text + "\"";
    case LockStep::Kind::kWaits:
      return text + "waits";
    case LockStep::Kind::kStands:
      return text + "stands against the keys";
    case LockStep::Kind::kEnds:
      return text + "ends" + (step.at_once ? " at once" : "") + " with " +
             std::to_string(step.exit_code);
  }
  return text;
}

}  // namespace

void RunLockScenario(const LockScenario& scenario, LockDriver& driver) {
  const std::string laid_out = driver.Start(scenario.password, scenario.without);
  for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
    const LockStep& step = scenario.steps[i];
    SCOPED_TRACE(Described(step, i));
    switch (step.kind) {
      case LockStep::Kind::kSees:
        ASSERT_TRUE(driver.WaitFor(step.text)) << driver.Screen();
        if (!step.screen.empty()) driver.Seen(step.screen);
        break;
      case LockStep::Kind::kPress:
        ASSERT_TRUE(driver.HasKey(step.key)) << "a key that every machine has";
        driver.Press(step.key);
        break;
      case LockStep::Kind::kTypeLine:
        driver.TypeLine(step.text);
        break;
      case LockStep::Kind::kWaits:
        EXPECT_TRUE(driver.StillWaits()) << driver.Screen();
        break;
      case LockStep::Kind::kStands: {
        std::vector<LockKey> keys;
        // Keys that the machine lacks are left out here, whereas a kPress step fails on one.
        for (LockKey key : LockOutKeys()) {
          if (driver.HasKey(key)) keys.push_back(key);
        }
        EXPECT_TRUE(driver.Stands(keys));
        break;
      }
      case LockStep::Kind::kEnds:
        // A program still running gives an empty optional, which equals no exit code, so it fails
        // here too.
        ASSERT_EQ(driver.WaitForEnd(step.at_once), step.exit_code) << driver.Screen();
        break;
    }
    // A fatal failure inside a driver's call returns only from that call, so it is looked for
    // after each step; the later steps and the final checks are then skipped.
    if (::testing::Test::HasFatalFailure()) return;
  }
  driver.Finish();
  EXPECT_EQ(driver.PasswordFileState(), laid_out) << "the lock changed its password file";
}

}  // namespace talv::testing
