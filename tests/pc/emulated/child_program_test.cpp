// DOS's run of a child program (4Bh, then 4Dh): what the loader refuses, how the child's end
// comes back, and what the parent finds afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/dos_functions.h"
#include "pc/sim/sim_pc.h"
#include "tests/support/bios_keys.h"
#include "tests/support/mz_program.h"

namespace pc {
namespace {

using testing::MzProgram;

// The parent's view of one DosExecute: its result, and how the run ended.
struct ParentRun {
  DosResult result;
  RunResult run;
};

ParentRun RunParent(SimPc& sim, const char* name) {
  ParentRun parent;
  parent.run = sim.Run([&](Pc& pc) {
    parent.result = pc.DosExecute(name);
    pc.DosTerminate(0);
  });
  return parent;
}

TEST(ChildProgramTest, RefusesWhatItCannotStart) {
  struct Case {
    const char* what;
    std::string file;  // CHILD.EXE's bytes; empty: no such file
    bool installed;
    std::uint16_t error;
  };
  const std::vector<Case> cases = {
      {"missing", "", true, dos_error::kFileNotFound},
      {"more memory than there is", MzProgram(400, 0xF000), true, dos_error::kNotEnoughMemory},
      {"a header cut short", MzProgram(400).substr(0, 20), true, dos_error::kInvalidFormat},
      // DOS takes ZM for MZ: the header is an EXE's, though cut short.
      {"a ZM header cut short", "ZM" + MzProgram(400).substr(2, 18), true,
       dos_error::kInvalidFormat},
      {"no program of the machine's", MzProgram(400), false, dos_error::kInvalidFormat},
  };
  for (const Case& c : cases) {
    SimPc sim;
    if (!c.file.empty()) sim.drive().AddFile("CHILD.EXE", c.file);
    bool ran = false;
    if (c.installed) sim.InstallProgram("CHILD.EXE", [&](Pc&) { ran = true; });
    const ParentRun parent = RunParent(sim, "CHILD.EXE");
    EXPECT_EQ(parent.run.kind, RunResult::Kind::kExited) << c.what;
    EXPECT_TRUE(parent.result.failed()) << c.what;
    EXPECT_EQ(parent.result.ax, c.error) << c.what;
    EXPECT_FALSE(ran) << c.what;
  }
}

// The child's exit code comes back with how it ended; what it opened is closed, the parent's
// file stays open to it, and the vectors that DOS keeps for the parent are its own again.
TEST(ChildProgramTest, ControlComesBackWithTheChildsEnd) {
  SimPc sim;
  sim.drive().AddFile("child.exe", MzProgram(12000));
  sim.drive().AddFile("PARENT.TXT", "parent");
  sim.drive().AddFile("CHILD.TXT", "child");
  sim.TypeText(0.5, "k", 0.1);
  std::string child_read;
  sim.InstallProgram("CHILD.EXE", [&](Pc& pc) {
    pc.DosSetVector(0x24, FarPtr{0x1234, 0x0010});
    pc.DosOpen("CHILD.TXT", 0);
    while (pc.DosGetTime().seconds < 1) {
    }
    while (std::optional<std::uint16_t> key = testing::TakeKey(pc)) {
      child_read.push_back(static_cast<char>(*key));
    }
    pc.DosClose(5);  // inherited from the parent: only the child's handle goes
    pc.DosTerminate(42);
  });
  DosResult ended;
  FarPtr critical_before, critical_after;
  char byte = 0;
  DosResult read;
  const RunResult run = sim.Run([&](Pc& pc) {
    const DosResult opened = pc.DosOpen("PARENT.TXT", 0);
    critical_before = pc.DosGetVector(0x24);
    ended = pc.DosExecute("CHILD.EXE");
    critical_after = pc.DosGetVector(0x24);
    read = pc.DosRead(opened.ax, &byte, 1);
    pc.DosTerminate(0);
  });
  ASSERT_EQ(run.kind, RunResult::Kind::kExited);
  ASSERT_FALSE(ended.failed());
  EXPECT_EQ(ended.ax, dos_function::kEndedNormally << 8 | 42);
  EXPECT_EQ(child_read, "k");
  EXPECT_EQ(critical_after, critical_before);
  EXPECT_FALSE(read.failed()) << "the parent's file was closed with the child";
  EXPECT_EQ(byte, 'p');
  EXPECT_EQ(sim.drive().OpenCount(), 0);
}

void AnswerAbort(Pc&, Registers& regs, void*) {
  regs.set_al(critical_answer::kAbort);
}

TEST(ChildProgramTest, HowTheChildEndedComesBackInAh) {
  struct Case {
    const char* what;
    std::function<void(SimPc&, Pc&)> child;
    std::uint16_t ax;
  };
  const std::vector<Case> cases = {
      {"returned", [](SimPc&, Pc&) {}, dos_function::kEndedNormally << 8},
      {"aborted at a critical error",
       [](SimPc& sim, Pc& pc) {
         pc.DosSetVector(0x24, pc.HandlerAddress(AnswerAbort, nullptr));
         sim.drive().SetNotReady();
         pc.DosOpen("CHILD.EXE", 0);
         pc.DosTerminate(9);
       },
       dos_function::kEndedByCriticalError << 8},
  };
  for (const Case& c : cases) {
    SimPc sim;
    sim.drive().AddFile("CHILD.EXE", MzProgram(400));
    sim.InstallProgram("CHILD.EXE", [&](Pc& pc) { c.child(sim, pc); });
    const ParentRun parent = RunParent(sim, "CHILD.EXE");
    ASSERT_EQ(parent.run.kind, RunResult::Kind::kExited) << c.what;
    EXPECT_EQ(parent.result.ax, c.ax) << c.what;
  }
}

// A child that hands over has the program it started end in its place; one that halts halts
// the machine, and nothing comes back.
TEST(ChildProgramTest, AHandOverRunsOnAndAHaltStaysHalted) {
  SimPc sim;
  sim.drive().AddFile("CHILD.EXE", MzProgram(400));
  sim.drive().AddFile("NEXT.EXE", MzProgram(400));
  sim.drive().AddFile("UNKNOWN.EXE", MzProgram(400));
  DosResult unknown;
  sim.InstallProgram("CHILD.EXE", [&](Pc& pc) {
    unknown = pc.DosHandOver("UNKNOWN.EXE");
    pc.DosHandOver("NEXT.EXE");
  });
  sim.InstallProgram("NEXT.EXE", [](Pc& pc) { pc.DosTerminate(7); });
  const ParentRun handed = RunParent(sim, "CHILD.EXE");
  EXPECT_EQ(unknown.ax, dos_error::kInvalidFormat);
  ASSERT_EQ(handed.run.kind, RunResult::Kind::kExited);
  EXPECT_EQ(handed.result.ax, 7);

  SimPc halting;
  halting.drive().AddFile("CHILD.EXE", MzProgram(400));
  halting.InstallProgram("CHILD.EXE", [](Pc& pc) { pc.HaltForever(); });
  EXPECT_EQ(RunParent(halting, "CHILD.EXE").run.kind, RunResult::Kind::kHalted);
}

}  // namespace
}  // namespace pc
