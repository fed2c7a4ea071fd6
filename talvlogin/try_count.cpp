/*
 * Answers the lock's reports from a failure count kept in a file. A try is counted as wrong before
 * its outcome is known, so a lock killed in between leaves it counted; a right password then
 * clears the count. Once refusal_ is set, every later report is refused with the order to end the
 * lock.
 */
#include "talvlogin/try_count.h"

#include <ctime>

#include "talvgate/attempt_reports.h"

namespace login {

namespace report = talv::attempt_report;

std::string TryCount::LockedOut(const FailureCount& count) const {
  const auto until = static_cast<std::time_t>(count.refused_until);
  struct tm local {};
  localtime_r(&until, &local);
  char when[48];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S %Z", &local);
  return "too many wrong passwords: logins of " + account_ + " are refused until " + when;
}

// The change gets a count that has already passed through Bounded with the same now. A failed
// update sets refusal_, so a login whose count cannot be kept is refused rather than let through.
bool TryCount::Update(const std::function<void(FailureCount&, std::int64_t now)>& change) {
  const std::optional<std::string> error = file_.Update([&](FailureCount& count) {
    const std::int64_t now = now_();
    count = Bounded(count, now, rules_);
    change(count, now);
  });
  if (error) refusal_ = "cannot keep the count of wrong passwords: " + *error;
  return !error;
}

std::optional<std::string> TryCount::Check() {
  Update([&](FailureCount& count, std::int64_t now) {
    if (Refused(count, now)) refusal_ = LockedOut(count);
  });
  return refusal_;
}

ProgramCall::ReportAnswer TryCount::OnReport(std::uint8_t report) {
  constexpr ProgramCall::ReportAnswer kRefuse{report::kRefused, true};
  if (refusal_) return kRefuse;
  if (report == report::kTry) {
    const bool kept = Update([&](FailureCount& count, std::int64_t now) {
      if (Refused(count, now)) {
        refusal_ = LockedOut(count);
      } else {
        // A lock-out that this very try starts leaves refusal_ unset, so the lock goes on to judge
        // the password: kWrong then finds the lock-out and ends the lock, while kRight clears it.
        count = AfterWrong(count, now, rules_);
      }
    });
    return kept && !refusal_ ? ProgramCall::ReportAnswer{report::kGoOn} : kRefuse;
  }
  if (report == report::kWrong) {
    // Counted as its try was; a lock-out that it, or a login beside it, began ends this lock.
    const bool kept = Update([&](FailureCount& count, std::int64_t now) {
      if (Refused(count, now)) refusal_ = LockedOut(count);
    });
    return kept && !refusal_ ? ProgramCall::ReportAnswer{report::kGoOn} : kRefuse;
  }
  if (report == report::kRight) {
    return Update([](FailureCount& count, std::int64_t) { count = {}; })
               ? ProgramCall::ReportAnswer{report::kGoOn}
               : kRefuse;
  }
  refusal_ = "the lock reported what it never reports";
  return kRefuse;
}

}  // namespace login
