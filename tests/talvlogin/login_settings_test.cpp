/*
 * Feeds texts to ParseLoginSettings, which lays the settings it finds over given defaults, or
 * returns nothing and puts a message with the line number in error. Good texts are compared with
 * the defaults plus a stated change, bad ones with the start of their message, and the README's
 * example must parse as well.
 */
#include "talvlogin/login_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace login {
namespace {

// The directory is a recognisable value, so a case that does not set it shows that the default
// came through.
const LoginSettings kDefaults = [] {
  LoginSettings settings;
  settings.directory = "/opt/default";
  return settings;
}();

// Works on a copy, so an expectation names just what its text changes and the shared defaults stay
// as they are.
LoginSettings Defaults(const std::function<void(LoginSettings&)>& change) {
  LoginSettings settings = kDefaults;
  change(settings);
  return settings;
}

struct Good {
  const char* text;
  LoginSettings expected;
};

TEST(LoginSettingsTest, SettingsOverTheDefaults) {
  // A # starts a comment only at the start of a line or after a blank or tab: "/opt/a#b" stays
  // whole, while "/srv/talv    # the installation" ends at "talv". Blanks around names and values,
  // a carriage return and a missing last newline make no difference.
  const Good cases[] = {
      {"", kDefaults},
      {"# only a comment\n\n   \n", kDefaults},
      {"directory = /srv/talv\n", Defaults([](auto& s) { s.directory = "/srv/talv"; })},
      {"  shell=/bin/bash  \r\nstrict = yes\r\n", Defaults([](auto& s) {
         s.shell = "/bin/bash";
         s.strict = true;
       })},
      {"strict = yes\nstrict = no", kDefaults},  // the last one holds
      {"directory = /srv/talv    # the installation\nstrict = yes\t# and strict\n",
       Defaults([](auto& s) {
         s.directory = "/srv/talv";
         s.strict = true;
       })},
      {"shell = /opt/a#b\n", Defaults([](auto& s) { s.shell = "/opt/a#b"; })},  // no blank before
      {"tries = 5\nlock_out = 86400\nrecord = /var/lib/talv\n", Defaults([](auto& s) {
         s.failures = {.tries = 5, .lock_out_seconds = 86'400};
         s.record = "/var/lib/talv";
       })},
      {"tries = 1\nlock_out = 1\n",
       Defaults([](auto& s) { s.failures = {.tries = 1, .lock_out_seconds = 1}; })},
  };
  for (const Good& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    std::optional<LoginSettings> settings = ParseLoginSettings(c.text, kDefaults, error);
    // Stops the test here, since the checks below look into the optional.
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->directory, c.expected.directory);
    EXPECT_EQ(settings->shell, c.expected.shell);
    EXPECT_EQ(settings->strict, c.expected.strict);
    EXPECT_EQ(settings->failures.tries, c.expected.failures.tries);
    EXPECT_EQ(settings->failures.lock_out_seconds, c.expected.failures.lock_out_seconds);
    EXPECT_EQ(settings->record, c.expected.record);
  }
}

struct Bad {
  const char* text;
  const char* error;
};

// What is not a setting ends the login: a mistyped name must not leave the strict mode off.
TEST(LoginSettingsTest, WhatIsNotASettingIsAnErrorThatNamesTheLine) {
  const Bad cases[] = {
      {"stirct = yes\n", "line 1: stirct is not a setting"},
      {"# fine\nstrict = true\n", "line 2: strict is yes or no"},
      {"strict\n", "line 1: expected name = value"},
      {"\n\ndirectory = talv\n", "line 3: directory needs an absolute path"},
      {"shell =\n", "line 1: shell needs an absolute path"},
      {"directory = /a b/with blanks\n", "line 1: directory needs an absolute path"},
      {"shell = /bin/bash -l\n", "line 1: shell needs an absolute path"},
      {"strict = yes # no\nstrict = maybe   # a comment does not save it\n",
       "line 2: strict is yes or no"},
      {"= /bin/sh\n", "line 1: the name is not a setting"},
      {"tries = 0\n", "line 1: tries is a number from 1 to 99"},
      {"tries = 100\n", "line 1: tries is a number from 1 to 99"},
      {"tries = 3x\n", "line 1: tries is a number"},
      {"lock_out = -5\n", "line 1: lock_out is a number of seconds"},
      {"lock_out = 86401\n", "line 1: lock_out is a number of seconds"},
      {"record = var/lib\n", "line 1: record needs an absolute path"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(ParseLoginSettings(c.text, kDefaults, error));
    // Only the start is compared, so an expected text may stop early, as "tries is a number" does
    // before its range.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

// The README's example, copied as it stands: a strict login in the installation it names.
TEST(LoginSettingsTest, TheReadmesExampleIsAWorkingStrictLogin) {
  std::ifstream readme(TALV_README);
  ASSERT_TRUE(readme) << TALV_README;
  std::string example;
  bool inside = false;
  for (std::string line; std::getline(readme, line);) {
    // The heading is itself a comment in the example and is kept, so the copied text is parsed
    // with it.
    if (line.rfind("# /opt/talvergardion/talvlogin.conf", 0) == 0) inside = true;
    // A fence counts only once the example has begun; those of earlier blocks are passed over.
    if (inside && line.rfind("```", 0) == 0) break;
    if (inside) example += line + "\n";
  }
  // Empty text would parse as plain defaults, so a README without the example is reported here by
  // its real cause.
  ASSERT_FALSE(example.empty()) << "no talvlogin.conf example in the README";
  std::string error;
  const std::optional<LoginSettings> settings = ParseLoginSettings(example, kDefaults, error);
  ASSERT_TRUE(settings) << error << "\n" << example;
  EXPECT_EQ(settings->directory, "/opt/talvergardion");
  EXPECT_EQ(settings->shell, "/bin/bash");
  // Strict is off in the defaults, so the example itself must have turned it on.
  EXPECT_TRUE(settings->strict);
}

}  // namespace
}  // namespace login
