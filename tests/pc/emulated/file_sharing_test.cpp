// File sharing as the memory drive keeps it behind DOS: which openings of one file may stand
// together, and what a file held with a sharing mode refuses, with the error codes DOS gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "pc/sim/sim_pc.h"

namespace pc {
namespace {

constexpr std::uint8_t kRead = 0, kWrite = 1, kReadWrite = 2;
constexpr std::uint8_t kCompat = 0x00, kDenyAll = 0x10, kDenyWrite = 0x20, kDenyRead = 0x30,
                       kDenyNone = 0x40;

struct PairCase {
  const char* name;
  std::uint8_t first;
  std::uint8_t second;
  bool second_opens;
};

class SharingPairs : public ::testing::TestWithParam<PairCase> {};

// The second opening comes from the same program; DOS's sharing rules hold for it as for
// another program's.
TEST_P(SharingPairs, SecondOpeningStandsBesideTheFirstOnlyWhereNeitherDeniesTheOther) {
  const PairCase& c = GetParam();
  SimPc sim;
  sim.drive().AddFile("SHARED.DAT", "data");
  const DosResult first = sim.DosOpen("SHARED.DAT", c.first);
  ASSERT_FALSE(first.failed());
  const DosResult second = sim.DosOpen("SHARED.DAT", c.second);
  if (c.second_opens) {
    EXPECT_FALSE(second.failed());
    return;
  }
  ASSERT_TRUE(second.failed());
  EXPECT_EQ(second.ax, dos_error::kAccessDenied);
  EXPECT_EQ(sim.DosGetExtendedError().code, dos_error::kSharingViolation);
  // Once the first is closed, the same opening goes through.
  ASSERT_FALSE(sim.DosClose(first.ax).failed());
  EXPECT_FALSE(sim.DosOpen("SHARED.DAT", c.second).failed());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SharingPairs,
    ::testing::Values(
        PairCase{"DenyAllShutsOutAReader", kRead | kDenyAll, kRead, false},
        PairCase{"DenyAllShutsOutAnotherDenyAll", kRead | kDenyAll, kRead | kDenyAll, false},
        PairCase{"DenyWriteLetsAReaderIn", kRead | kDenyWrite, kRead | kDenyNone, true},
        PairCase{"DenyWriteShutsOutAWriter", kRead | kDenyWrite, kWrite | kDenyNone, false},
        PairCase{"TwoReadersDenyingWrites", kRead | kDenyWrite, kRead | kDenyWrite, true},
        PairCase{"AWriterShutsOutADenyWrite", kReadWrite | kDenyNone, kRead | kDenyWrite, false},
        PairCase{"DenyReadLetsAWriterIn", kRead | kDenyRead, kWrite | kDenyNone, true},
        PairCase{"DenyReadShutsOutAReader", kWrite | kDenyRead, kRead | kDenyNone, false},
        PairCase{"CompatibilityOpeningsStandTogether", kReadWrite | kCompat, kRead | kCompat,
                 true}),
    [](const ::testing::TestParamInfo<PairCase>& param) { return std::string(param.param.name); });

// Another program holding the file: the test opens it on the drive, as that program's DOS would.
TEST(FileSharingTest, FileHeldWithASharingModeIsNeitherOpenedNorChangedByName) {
  SimPc sim;
  sim.drive().AddFile("HELD.DAT", "held");
  FileId other = 0;
  ASSERT_TRUE(sim.drive().Open("HELD.DAT", Access::kRead, Sharing::kDenyAll, other).ok());

  for (const DosResult refused :
       {sim.DosOpen("HELD.DAT", kRead | kDenyAll), sim.DosCreate("HELD.DAT", 0),
        sim.DosDelete("HELD.DAT"), sim.DosRename("HELD.DAT", "MOVED.DAT")}) {
    EXPECT_TRUE(refused.failed());
    EXPECT_EQ(refused.ax, dos_error::kAccessDenied);
    EXPECT_EQ(sim.DosGetExtendedError().code, dos_error::kSharingViolation);
  }
  EXPECT_EQ(sim.drive().Content("HELD.DAT"), "held");

  ASSERT_TRUE(sim.drive().Close(other, std::nullopt).ok());
  EXPECT_FALSE(sim.DosOpen("HELD.DAT", kRead | kDenyAll).failed());
}

TEST(FileSharingTest, SharingModesThatDosDoesNotKnowAreInvalidAccessCodes) {
  struct Case {
    DosVersion version;
    std::uint8_t access;
  };
  for (const Case c : {Case{{6, 22}, 0x50}, Case{{6, 22}, 0x70}, Case{{6, 22}, 0x08},
                       Case{{2, 11}, kRead | kDenyAll}}) {
    SCOPED_TRACE(::testing::Message()
                 << "DOS " << int(c.version.major) << " access 0x" << std::hex << int(c.access));
    SimOptions options;
    options.machine.dos_version = c.version;
    SimPc sim(options);
    sim.drive().AddFile("FILE.DAT", "x");
    const DosResult opened = sim.DosOpen("FILE.DAT", c.access);
    EXPECT_TRUE(opened.failed());
    EXPECT_EQ(opened.ax, dos_error::kInvalidAccessCode);
  }
}

}  // namespace
}  // namespace pc
