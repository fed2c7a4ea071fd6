// One login's side of the count of tries: what the login program answers to the lock's reports
// (talvgate/attempt_reports.h), with the account's count kept in its file. A try is counted as a
// wrong password before the lock compares it, so whoever sees its answer, or hangs up before
// it, has been counted; a right password then ends the count. While the account is locked out
// every try is refused, in every lock of the account that is running, and so is one whose
// count cannot be written: no answer is ever given to a try that was not counted.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "talvlogin/failure_count.h"
#include "talvlogin/failure_file.h"
#include "talvlogin/program_run.h"

namespace login {

class TryCount {
 public:
  TryCount(const FailureFile& file, const FailureRules& rules, std::string account,
           std::function<std::int64_t()> now)
      : file_(file), rules_(rules), account_(std::move(account)), now_(std::move(now)) {}

  // Before the lock runs: nothing, or why the login must end (the account is locked out, its
  // count cannot be read).
  std::optional<std::string> Check();
  ProgramCall::ReportAnswer OnReport(std::uint8_t report);
  // Why the login must end after the lock, if a report ended it.
  const std::optional<std::string>& refusal() const { return refusal_; }

 private:
  // The count changed in its file; false, with the refusal set, when it cannot be.
  bool Update(const std::function<void(FailureCount&, std::int64_t now)>& change);
  std::string LockedOut(const FailureCount& count) const;

  const FailureFile& file_;
  FailureRules rules_;
  std::string account_;
  std::function<std::int64_t()> now_;
  std::optional<std::string> refusal_;
};

}  // namespace login
