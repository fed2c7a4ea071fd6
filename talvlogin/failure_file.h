// Where an account's failure count is kept between logins: a file named after the account in a
// directory that only root and the account may change, in one that no one else may write (the
// login program runs as the account, so no one else's count is in reach). Changes are whole: the
// new count is written beside the old one and renamed over it, under a lock that keeps the
// account's other logins waiting, so that parallel logins count every wrong password and a crash
// leaves one count or the other.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "talvlogin/failure_count.h"

namespace login {

class FailureFile {
 public:
  FailureFile(std::filesystem::path directory, std::string account, uid_t uid)
      : directory_(std::move(directory)), account_(std::move(account)), uid_(uid) {}

  // Reads the count, lets `change` change it and writes it back if it did. The directory is
  // made (owner only) if it is missing. What went wrong, naming the file, or nothing.
  std::optional<std::string> Update(const std::function<void(FailureCount&)>& change) const;

  std::filesystem::path File() const { return directory_ / account_; }

 private:
  std::filesystem::path directory_;
  std::string account_;
  uid_t uid_;
};

}  // namespace login
