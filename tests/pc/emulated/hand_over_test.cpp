// DOS's hand-over to another program file in the caller's place (4Bh): what the loader refuses,
// and what the program started finds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pc/sim/sim_pc.h"
#include "tests/support/bios_keys.h"
#include "tests/support/mz_program.h"

namespace pc {
namespace {

using testing::MzProgram;

TEST(HandOverTest, RefusesWhatTheLoaderCannotStart) {
  struct Case {
    const char* what;
    std::function<void(SimPc&)> setup;
    const char* name;
    std::uint16_t error;
  };
  std::string cut = MzProgram(400);
  cut.resize(20);  // the header itself cut short
  std::string lying = MzProgram(400);
  lying[4] = 9;  // nine pages, where the file has one
  const std::vector<Case> cases = {
      {"missing", [](SimPc&) {}, "TALVSET.exe", dos_error::kFileNotFound},
      {"in a missing directory", [](SimPc&) {}, "NONE\\TALVSET.EXE", dos_error::kPathNotFound},
      {"a directory", [](SimPc& s) { s.drive().AddDirectory("TALVSET.EXE"); }, "TALVSET.EXE",
       dos_error::kAccessDenied},
      {"no handle free",
       [](SimPc& s) {
         s.drive().AddFile("TALVSET.EXE", MzProgram(400));
         s.drive().AddFile("OTHER.DAT", "x");
         while (!s.DosOpen("OTHER.DAT", 0).failed()) {
         }
       },
       "TALVSET.EXE", dos_error::kTooManyOpenFiles},
      {"more memory than there is",
       [](SimPc& s) { s.drive().AddFile("TALVSET.EXE", MzProgram(400, 0xF000)); }, "TALVSET.EXE",
       dos_error::kNotEnoughMemory},
      {"a COM image past 64 KB",
       [](SimPc& s) { s.drive().AddFile("TALVSET.EXE", std::string(70000, 'x')); }, "TALVSET.EXE",
       dos_error::kNotEnoughMemory},
      {"a header cut short", [cut](SimPc& s) { s.drive().AddFile("TALVSET.EXE", cut); },
       "TALVSET.EXE", dos_error::kInvalidFormat},
      {"a header that lies about the size",
       [lying](SimPc& s) { s.drive().AddFile("TALVSET.EXE", lying); }, "TALVSET.EXE",
       dos_error::kInvalidFormat},
  };
  for (const Case& c : cases) {
    SimPc sim;
    c.setup(sim);
    DosResult result;
    const RunResult run = sim.Run([&](Pc& pc) {
      result = pc.DosHandOver(c.name);
      pc.DosTerminate(0);
    });
    EXPECT_EQ(run.kind, RunResult::Kind::kExited) << c.what;
    EXPECT_TRUE(result.failed()) << c.what;
    EXPECT_EQ(result.ax, c.error) << c.what;
  }
}

// The program started finds the machine as it was left, with the keys typed before it in the
// keyboard buffer; the files its predecessor left open are closed.
TEST(HandOverTest, TheProgramStartedRunsOnWithTheKeysTypedBefore) {
  SimPc sim;
  sim.drive().AddFile("talvset.exe", MzProgram(12000));
  sim.drive().AddFile("DATA.TXT", "x");
  sim.TypeText(0.5, "ab", 0.1);
  const RunResult first = sim.Run([](Pc& pc) {
    pc.DosOpen("DATA.TXT", 0);
    while (pc.DosGetTime().seconds < 1) {
    }
    pc.DosHandOver("TALVSET.exe");
    pc.DosTerminate(99);
  });
  ASSERT_EQ(first.kind, RunResult::Kind::kHandedOver);
  EXPECT_EQ(first.handed_over_to, "TALVSET.EXE");
  EXPECT_EQ(first.keys_handed_over, (std::vector<std::uint16_t>{0x1E61, 0x3062}));
  EXPECT_EQ(sim.OpenFiles(), 0);

  std::string read;
  const RunResult second = sim.Run([&](Pc& pc) {
    while (std::optional<std::uint16_t> key = testing::TakeKey(pc)) {
      read.push_back(static_cast<char>(*key));
    }
    pc.DosTerminate(7);
  });
  EXPECT_EQ(second.kind, RunResult::Kind::kExited);
  EXPECT_EQ(second.exit_code, 7);
  EXPECT_EQ(read, "ab");
}

}  // namespace
}  // namespace pc
