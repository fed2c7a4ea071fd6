// The clear text of a password file as the tests build it: the password between double quotes,
// then CR LF.
#pragma once

#include <string>
#include <string_view>

namespace talv::testing {

inline std::string PasswordLine(std::string_view password) {
  std::string line;
  line.reserve(password.size() + 4);
  line.push_back('"');
  line.append(password);
  line.append("\"\r\n");
  return line;
}

}  // namespace talv::testing
