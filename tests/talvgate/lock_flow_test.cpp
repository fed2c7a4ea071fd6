// The lock flow's scenarios on the simulated PC, in virtual time.
#include <gtest/gtest.h>

#include "tests/support/lock_flow/lock_scenario_run.h"
#include "tests/talvgate/sim_lock_driver.h"

namespace talv::testing {
namespace {

class SimLockFlowTest : public ::testing::TestWithParam<LockScenario> {};

TEST_P(SimLockFlowTest, RunsAsAUserMeetsIt) {
  SimLockDriver driver;
  RunLockScenario(GetParam(), driver);
}

INSTANTIATE_TEST_SUITE_P(LockFlow, SimLockFlowTest, ::testing::ValuesIn(LockScenarios()),
                         LockScenarioName);

}  // namespace
}  // namespace talv::testing
