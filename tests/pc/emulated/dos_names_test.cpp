// DOS name matching as function 4Eh sees it: upper-cased 8.3 names, truncation, wildcards and
// the attribute mask.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/sim/sim_pc.h"

namespace pc {
namespace {

// Puts entries on a simulated drive, searches for them with find first and find next, and checks
// both the result and the record left in the disk transfer area. That area is a 43-byte buffer
// which each test registers before it searches; a hit fills in attribute, time, date, size and
// name, and find next goes on from what is stored there. The first table varies names and
// patterns, the second attributes and search masks. The remaining tests look at the record's
// layout, the error codes and a whole search loop.
struct NameCase {
  const char* stored;   // the file on the drive
  const char* pattern;  // what the program searches for
  bool found;
};

class DosNameMatching : public ::testing::TestWithParam<NameCase> {};

TEST_P(DosNameMatching, FindFirstMatchesAsDos) {
  const NameCase& c = GetParam();
  SimPc sim;
  // The only entry on the drive, so a hit can come from nothing else.
  sim.drive().AddFile(c.stored, "x");
  std::array<std::uint8_t, 43> dta{};
  sim.DosSetDta(dta.data());
  // 27h admits read-only, hidden, system and archive files, so that attributes do not decide here.
  DosResult result = sim.DosFindFirst(c.pattern, 0x27);
  EXPECT_EQ(!result.failed(), c.found) << c.stored << " / " << c.pattern;
}

// Name and extension are compared as fields of 8 and 3 characters padded with blanks, and '*'
// turns the rest of its own field into '?'. TALV?SET fails on TALVSET because '?' takes the first
// S and the next S then meets E. A lone "*" leaves the extension blank, so it finds README but not
// TALVSET.EXE.
INSTANTIATE_TEST_SUITE_P(
    Table, DosNameMatching,
    ::testing::Values(
        NameCase{"TALVSET.EXE", "TALVSET.exe", true}, NameCase{"talvset.exe", "TALVSET.EXE", true},
        NameCase{"KLAMPO.EXE", "klampo.exe", true}, NameCase{"KLAMPO.EXE", "klampo", false},
        NameCase{"KLAMPO", "klampo.", true},
        // Parts longer than 8 and 3 are cut off, as DOS cuts them.
        NameCase{"PASSWORD.SCR", "PASSWORDFILE.SCRAMBLED", true},
        NameCase{"PASSWORD.SCR", "PASSWORX.SCR", false},
        NameCase{"TALVSET.EXE", "TALV?SET.EXE", false},
        NameCase{"TALVSET.EXE", "TALV?ET.EXE", true}, NameCase{"TALVSET.EXE", "TALVSET.?X?", true},
        NameCase{"TALVSET.EXE", "T*.EXE", true}, NameCase{"TALVSET.EXE", "*.*", true},
        NameCase{"TALVSET.EXE", "*", false},  // "*" has no extension
        NameCase{"README", "*", true}, NameCase{"TALVSET.EXE", "TALVSET*", false},
        NameCase{"TALVSET.EXE", "TALVSET.*", true},
        NameCase{"TALVSET.EXE", "*X.EXE", true},  // after '*' nothing counts
        NameCase{"A.B", "A?.B??", true},          // '?' also matches the padding
        NameCase{"TALVSET.EXE", "C:TALVSET.EXE", true},
        NameCase{"TALVSET.EXE", "c:\\talvset.exe", true}, NameCase{"TALVSET.EXE", "", false},
        NameCase{"TALVSET.EXE", "TALV\"SET.EXE", false}));

struct MaskCase {
  const char* what;
  std::uint8_t attributes;
  std::uint16_t mask;
  bool found;
};

class AttributeMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(AttributeMask, DecidesWhichEntriesAreFound) {
  const MaskCase& c = GetParam();
  SimPc sim;
  // Labels and directories are made by calls of their own, so the attribute bits choose the call.
  if (c.attributes & attr::kVolumeLabel) {
    sim.drive().SetVolumeLabel("ENTRY");
  } else if (c.attributes & attr::kDirectory) {
    sim.drive().AddDirectory("ENTRY", c.attributes);
  } else {
    sim.drive().AddFile("ENTRY", "data", c.attributes);
  }
  std::array<std::uint8_t, 43> dta{};
  sim.DosSetDta(dta.data());
  DosResult result = sim.DosFindFirst("ENTRY", c.mask);
  EXPECT_EQ(!result.failed(), c.found) << c.what;
  if (c.found) {
    // Byte 21 of the record holds the attribute of the entry found. Without a hit there is no
    // record to check.
    EXPECT_EQ(dta[21], c.attributes) << c.what;
  }
}

// Hidden, system and directory entries need their bit in the mask, whereas read-only and archive
// never keep a file out. Mask 08h finds the label and passes over plain files.
INSTANTIATE_TEST_SUITE_P(
    Table, AttributeMask,
    ::testing::Values(MaskCase{"plain file, mask 27h", 0x00, 0x27, true},
                      MaskCase{"read-only, mask 27h", attr::kReadOnly, 0x27, true},
                      MaskCase{"hidden, mask 27h", attr::kHidden, 0x27, true},
                      MaskCase{"system, mask 27h", attr::kSystem, 0x27, true},
                      MaskCase{"archive, mask 27h", attr::kArchive, 0x27, true},
                      MaskCase{"all file bits, mask 27h", 0x27, 0x27, true},
                      MaskCase{"directory, mask 27h", attr::kDirectory, 0x27, false},
                      MaskCase{"label, mask 27h", attr::kVolumeLabel, 0x27, false},
                      MaskCase{"hidden, mask 0", attr::kHidden, 0x00, false},
                      MaskCase{"system, mask 0", attr::kSystem, 0x00, false},
                      MaskCase{"read-only, mask 0", attr::kReadOnly, 0x00, true},
                      MaskCase{"archive, mask 0", attr::kArchive, 0x00, true},
                      MaskCase{"directory, mask 10h", attr::kDirectory, 0x10, true},
                      MaskCase{"label, mask 08h", attr::kVolumeLabel, 0x08, true},
                      MaskCase{"file, mask 08h", 0x00, 0x08, false}));

TEST(FindFirstTest, WritesTheFindRecordIntoTheDta) {
  SimPc sim;
  // The time packs hours, minutes and seconds halved into 5, 6 and 5 bits: 30 seconds are stored
  // as 15. The date counts years from 1980 above 4 bits of month and 5 of day.
  FileStamp stamp{static_cast<std::uint16_t>(13 << 11 | 45 << 5 | 30 / 2),
                  static_cast<std::uint16_t>((2026 - 1980) << 9 | 3 << 5 | 14)};
  sim.drive().AddFile("klampo.exe", std::string(70000, 'k'), attr::kReadOnly | attr::kArchive,
                      stamp);
  std::array<std::uint8_t, 43> dta;
  // With no zeros in the buffer beforehand, the name compares equal below only if the search
  // writes its terminator.
  dta.fill(0xAA);
  sim.DosSetDta(dta.data());
  ASSERT_FALSE(sim.DosFindFirst("K*.E?E", 0x27).failed());
  EXPECT_EQ(dta[21], attr::kReadOnly | attr::kArchive);
  EXPECT_EQ(dta[22] | dta[23] << 8, stamp.time);
  EXPECT_EQ(dta[24] | dta[25] << 8, stamp.date);
  // 70000 does not fit in 16 bits; the low word alone would read 4464.
  EXPECT_EQ(dta[26] | dta[27] << 8 | dta[28] << 16 | dta[29] << 24, 70000);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&dta[30])), "KLAMPO.EXE");
}

TEST(FindFirstTest, ErrorCodesTellMissingFilesAndMissingPathsApart) {
  SimPc sim;
  sim.drive().AddFile("SUB\\INSIDE.TXT", "x");
  std::array<std::uint8_t, 43> dta{};
  sim.DosSetDta(dta.data());
  // A missing file gives "no more files" with or without wildcards; only a missing directory gives
  // the path error.
  EXPECT_EQ(sim.DosFindFirst("MISSING.TXT", 0x27).ax, dos_error::kNoMoreFiles);
  EXPECT_EQ(sim.DosFindFirst("*.DOC", 0x27).ax, dos_error::kNoMoreFiles);
  EXPECT_EQ(sim.DosFindFirst("NOWHERE\\INSIDE.TXT", 0x27).ax, dos_error::kPathNotFound);
  EXPECT_FALSE(sim.DosFindFirst("sub\\inside.txt", 0x27).failed());
  EXPECT_FALSE(sim.DosFindFirst("SUB\\..\\SUB\\INSIDE.TXT", 0x27).failed());
  // The second ".." would climb above the root, so the path is refused.
  EXPECT_TRUE(sim.DosFindFirst("SUB\\..\\..\\SUB\\INSIDE.TXT", 0x27).failed());
}

TEST(FindNextTest, GoesOnWhereTheSearchInTheDtaStopped) {
  SimPc sim;
  sim.drive().AddFile("SUB\\ONE.EXE", "1");
  sim.drive().AddFile("SUB\\NOTE.TXT", "n");
  sim.drive().AddFile("SUB\\TWO.EXE", "22");
  // Matches the pattern, but mask 27h lacks the directory bit, so it must not turn up in the list.
  sim.drive().AddDirectory("SUB\\DIR.EXE");
  std::array<std::uint8_t, 43> dta{};
  sim.DosSetDta(dta.data());
  std::vector<std::string> found;
  // Find next takes no arguments: pattern, mask and place come from the record, so the buffer must
  // stay registered and unchanged between calls.
  for (DosResult r = sim.DosFindFirst("SUB\\*.EXE", 0x27); !r.failed(); r = sim.DosFindNext()) {
    // Copied at once, since the next hit overwrites the name.
    found.emplace_back(reinterpret_cast<const char*>(&dta[30]));
  }
  EXPECT_EQ(found, (std::vector<std::string>{"ONE.EXE", "TWO.EXE"}));
  EXPECT_EQ(sim.DosFindNext().ax, dos_error::kNoMoreFiles) << "and stays at the end";
}

}  // namespace
}  // namespace pc
