// The login program's settings: the file talvlogin.conf beside the program, which only those
// who could replace the program itself may change (see trusted_path.h). Lines of the form
// `name = value`; `#` at the start of a line, or after a blank, starts a comment that runs to
// the line's end; blank lines are fine.
//
//   directory = /opt/talvergardion   the installation directory (default: the build's)
//   shell = /bin/bash                the real shell (default: the account's, from its passwd
//                                    entry, unless that is this program)
//   strict = yes                     also end the login when KLAMPO says that TALVGATE would
//                                    not lock (default: no)
//   tries = 3                        wrong passwords in a row, over all logins, that lock the
//                                    account's logins out (1 to 99; default 3)
//   lock_out = 300                   seconds of the first lock-out; each next one lasts twice
//                                    as long (1 to 86400; default 300; see failure_count.h)
//   record = /var/lib/talvlogin      the directory of the failure count (default: the
//                                    account's ~/.local/state/talvlogin, by its passwd entry)
//
// An unknown name or a malformed line is an error rather than ignored: a mistyped "strict"
// must not quietly let logins through. A path is plain: absolute, without blanks or control
// characters, so that what was meant as a comment or a second word never becomes part of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "talvlogin/failure_count.h"

namespace login {

struct LoginSettings {
  std::string directory;
  std::string shell;  // empty: the account's
  bool strict = false;
  FailureRules failures;
  std::string record;  // empty: the account's own
};

// The settings that the text gives over the defaults; nothing, with `error` naming the line
// and what is wrong, for a text that is not settings.
std::optional<LoginSettings> ParseLoginSettings(std::string_view text,
                                                const LoginSettings& defaults, std::string& error);

}  // namespace login
