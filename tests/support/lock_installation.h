// A TALVGATE installation on the simulated PC's drive, and the screens that tests compare.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/password_scrambler.h"
#include "key_settings.h"
#include "pc/sim/sim_pc.h"
#include "tests/support/password_line.h"
#include "tests/support/scrambled.h"
#include "tests/support/screen_checks.h"
#include "tests/support/screen_fixture.h"

namespace talv::testing {

inline constexpr pc::FileStamp kPasswordStamp{(9 << 11) | (30 << 5), (44 << 9) | (3 << 5) | 14};

// TALVSET.EXE, KLAMPO.EXE and PASSWORD.SCR with the clear content given.
inline void Install(pc::MemoryDrive& drive, std::string_view clear_content,
                    std::uint8_t password_attributes = pc::attr::kArchive) {
  drive.AddFile("TALVSET.EXE", "MZ talvset");
  drive.AddFile("KLAMPO.EXE", "MZ klampo");
  drive.AddFile("PASSWORD.SCR", Scrambled(clear_content), password_attributes, kPasswordStamp);
}

}  // namespace talv::testing
