// A TALVGATE installation on the simulated PC's drive, and the screens that tests compare.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "common/password_scrambler.h"
#include "key_settings.h"
#include "pc/sim/sim_pc.h"
#include "tests/support/password_line.h"
#include "tests/support/scrambled.h"
#include "tests/support/screen_checks.h"

namespace talv::testing {

inline constexpr pc::FileStamp kPasswordStamp{(9 << 11) | (30 << 5), (44 << 9) | (3 << 5) | 14};

// TALVSET.EXE, KLAMPO.EXE and PASSWORD.SCR with the clear content given.
inline void Install(pc::MemoryDrive& drive, std::string_view clear_content,
                    std::uint8_t password_attributes = pc::attr::kArchive) {
  drive.AddFile("TALVSET.EXE", "MZ talvset");
  drive.AddFile("KLAMPO.EXE", "MZ klampo");
  drive.AddFile("PASSWORD.SCR", Scrambled(clear_content), password_attributes, kPasswordStamp);
}

// A screen fixture: the UTF-8 form of a whole text screen.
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
