// Whole screens compared with fixture files: the UTF-8 form of an 80 by 25 text screen, kept in
// the fixtures directory of the test executable (TALV_TEST_FIXTURES).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "pc/emulated/text_screen.h"

namespace talv::testing {

inline std::string Fixture(const std::string& name) {
  std::ifstream file(std::string(TALV_TEST_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << "missing fixture " << name;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The whole screen against its fixture. With TALV_WRITE_FIXTURES set in the environment a
// missing fixture is written from the screen, to be read and checked by eye before it is kept.
inline ::testing::AssertionResult MatchesFixture(const pc::TextScreen& screen,
                                                 const std::string& name) {
  const std::string path = std::string(TALV_TEST_FIXTURES) + "/" + name;
  const std::string actual = screen.ToUtf8();
  if (std::getenv("TALV_WRITE_FIXTURES") != nullptr && !std::ifstream(path)) {
    std::ofstream(path, std::ios::binary) << actual;
  }
  const std::string expected = Fixture(name);
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "screen differs from " << name << ":\n" << actual;
}

}  // namespace talv::testing
