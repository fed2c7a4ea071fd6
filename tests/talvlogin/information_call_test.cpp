#include "talvlogin/information_call.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace login {
namespace {

// Only a person's own call gets a text; every call that a login makes goes on to the lock.
TEST(InformationCall, OnlyTheOneWordCallsOfAPersonGetAText) {
  struct Case {
    std::vector<std::string> call;
    const char* starts;  // nullptr: a login's call
  };
  const Case cases[] = {
      {{"talvlogin", "--help"}, "Usage: talvlogin "},
      {{"/opt/talvergardion/talvlogin", "--version"}, "talvlogin (TALVERGARDION) 9.8.7\n"},
      {{"-talvlogin"}, nullptr},
      {{"talvlogin", "--ssh"}, nullptr},
      {{"talvlogin", "-c", "--help"}, nullptr},
      {{"talvlogin", "--help", "--version"}, nullptr},
      {{"talvlogin", "--HELP"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call.back());
    const std::optional<std::string> text = InformationCall(c.call, "9.8.7");
    if (c.starts == nullptr) {
      EXPECT_EQ(text, std::nullopt);
    } else {
      ASSERT_TRUE(text);
      EXPECT_EQ(text->rfind(c.starts, 0), 0u) << *text;
    }
  }
}

}  // namespace
}  // namespace login
