#include "login/login_settings.h"

#include <gtest/gtest.h>

namespace login {
namespace {

const LoginSettings kDefaults{.directory = "/opt/default", .shell = "", .strict = false};

struct Good {
  const char* text;
  LoginSettings expected;
};

TEST(LoginSettingsTest, SettingsOverTheDefaults) {
  const Good cases[] = {
      {"", kDefaults},
      {"# only a comment\n\n   \n", kDefaults},
      {"directory = /srv/talv\n", {"/srv/talv", "", false}},
      {"  shell=/bin/bash  \r\nstrict = yes\r\n", {"/opt/default", "/bin/bash", true}},
      {"strict = yes\nstrict = no", {"/opt/default", "", false}},  // the last one holds
      {"directory = /a b/with blanks\n", {"/a b/with blanks", "", false}},
  };
  for (const Good& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    std::optional<LoginSettings> settings = ParseLoginSettings(c.text, kDefaults, error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->directory, c.expected.directory);
    EXPECT_EQ(settings->shell, c.expected.shell);
    EXPECT_EQ(settings->strict, c.expected.strict);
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
      {"= /bin/sh\n", "line 1: the name is not a setting"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(ParseLoginSettings(c.text, kDefaults, error));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace login
