// One scenario of the lock flow on one machine, its steps checked as they come; and the password
// file, which the lock never writes, checked at the end.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "tests/support/lock_flow/lock_driver.h"
#include "tests/support/lock_flow/lock_scenarios.h"

namespace talv::testing {

void RunLockScenario(const LockScenario& scenario, LockDriver& driver);

// The scenario's name, for INSTANTIATE_TEST_SUITE_P.
inline std::string LockScenarioName(const ::testing::TestParamInfo<LockScenario>& info) {
  return info.param.name;
}

}  // namespace talv::testing
