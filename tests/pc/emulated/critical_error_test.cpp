// Critical errors: DOS calls whatever is on vector 24h and acts on its answer; DOS's own
// handler records the prompt that the user would have seen.
#include <gtest/gtest.h>

#include <vector>

#include "pc/emulated/dos_kernel.h"
#include "pc/sim/sim_pc.h"

namespace pc {
namespace {

// A handler that answers from a script and notes the registers it was called with.
struct ScriptedHandler {
  // Needs at least one entry before the first call, because Handle reads an answer each time it
  // runs.
  std::vector<std::uint8_t> answers;
  std::vector<Registers> calls;

  static void Handle(Pc&, Registers& regs, void* context) {
    auto& self = *static_cast<ScriptedHandler*>(context);
    // The copy is taken before AL is overwritten, since AL carries the drive on entry and the
    // answer on return.
    self.calls.push_back(regs);
    // The call is already counted here, so the first one reads index 0. With three answers a fifth
    // call gives min(5, 3) - 1 = 2, the last answer again.
    std::size_t i = std::min(self.calls.size(), self.answers.size()) - 1;
    regs.set_al(self.answers[i]);
  }

  // The handler gets this object's address as its context, so the object must stay where it is
  // while the vector points here.
  void Install(SimPc& sim) { sim.DosSetVector(0x24, sim.HandlerAddress(Handle, this)); }
};

class CriticalErrorTest : public ::testing::Test {
 protected:
  CriticalErrorTest() { sim_.drive().AddFile("PASSWORD.SCR", "\"secret\"\r\n"); }
  SimPc sim_;
  ScriptedHandler handler_;
};

TEST_F(CriticalErrorTest, HandlerGetsTheCodeTheDriveAndTheFlags) {
  handler_.answers = {critical_answer::kFail};
  handler_.Install(sim_);
  sim_.drive().InjectCritical(0x3D, critical_error::kDriveNotReady);
  DosResult result = sim_.DosOpen("PASSWORD.SCR", 2);
  ASSERT_EQ(handler_.calls.size(), 1u);
  const Registers& regs = handler_.calls[0];
  EXPECT_EQ(regs.di & 0xFF, critical_error::kDriveNotReady);
  EXPECT_EQ(regs.al(), 2) << "drive C:";
  EXPECT_EQ(regs.ah() & 0x80, 0) << "a disk error";
  // Bits 3, 4 and 5 of AH tell the handler which answers it may give: 08h + 10h + 20h = 38h.
  EXPECT_EQ(regs.ah() & 0x38, 0x38) << "Fail, Retry and Ignore allowed";
  EXPECT_TRUE(result.failed());
  EXPECT_EQ(result.ax, dos_error::kFailOnInt24);
  EXPECT_EQ(sim_.DosGetExtendedError().code, dos_error::kFailOnInt24);
  EXPECT_FALSE(sim_.CriticalPromptShown());
}

TEST_F(CriticalErrorTest, IgnoreReturnsAsIfTheCallSucceeded) {
  handler_.answers = {critical_answer::kIgnore};
  handler_.Install(sim_);
  sim_.drive().InjectCritical(0x4E, critical_error::kGeneralFailure);
  std::array<std::uint8_t, 43> dta{};
  sim_.DosSetDta(dta.data());
  // The file is not on the drive, so the success comes from the Ignore answer and says nothing
  // about a match in the DTA.
  DosResult result = sim_.DosFindFirst("NOSUCH.TXT", 0x27);
  EXPECT_FALSE(result.failed());
  EXPECT_EQ(handler_.calls.size(), 1u);
}

TEST_F(CriticalErrorTest, TheExtendedErrorInsideTheHandlerDescribesTheCriticalError) {
  struct Probe {
    DosExtendedError seen;
    static void Handle(Pc& pc, Registers& regs, void* context) {
      static_cast<Probe*>(context)->seen = pc.DosGetExtendedError();
      regs.set_al(critical_answer::kIgnore);
    }
  } probe;
  sim_.DosSetVector(0x24, sim_.HandlerAddress(Probe::Handle, &probe));
  sim_.drive().InjectCritical(0x3D, critical_error::kGeneralFailure, {},
                              dos_error::kSharingViolation);
  sim_.DosOpen("PASSWORD.SCR", 2);
  EXPECT_EQ(probe.seen.code, dos_error::kSharingViolation);
  // The fault on 3Dh would otherwise stay in force and stop the open that the read needs for its
  // handle.
  sim_.drive().ClearFaults();
  sim_.drive().InjectCritical(0x3F, critical_error::kDriveNotReady);
  DosResult open = sim_.DosOpen("PASSWORD.SCR", 0);
  char byte;
  sim_.DosRead(open.ax, &byte, 1);
  EXPECT_EQ(probe.seen.code, 19 + critical_error::kDriveNotReady);
}

TEST_F(CriticalErrorTest, RetryTriesAgainUntilTheFaultIsGone) {
  handler_.answers = {critical_answer::kRetry, critical_answer::kRetry, critical_answer::kFail};
  handler_.Install(sim_);
  // Two attempts fail and are answered with Retry; the third goes through, so the Fail that ends
  // the script is not used.
  sim_.drive().InjectCritical(0x3D, critical_error::kDriveNotReady, FaultScope().Times(2));
  DosResult result = sim_.DosOpen("PASSWORD.SCR", 0);
  EXPECT_FALSE(result.failed());
  EXPECT_EQ(handler_.calls.size(), 2u);
  EXPECT_EQ(sim_.drive().CallCount(0x3D), 1) << "a retried call is logged once";
}

TEST_F(CriticalErrorTest, EndlessRetriesAreCappedAndThenFail) {
  handler_.answers = {critical_answer::kRetry};
  handler_.Install(sim_);
  sim_.drive().SetNotReady();
  DosResult result = sim_.DosOpen("PASSWORD.SCR", 0);
  EXPECT_EQ(result.ax, dos_error::kFailOnInt24);
  // The first failure asks once and each allowed retry asks again, hence one call more than the
  // cap. The single scripted Retry repeats, so it is the kernel that ends the loop.
  EXPECT_EQ(handler_.calls.size(), static_cast<std::size_t>(DosKernel::kMaxRetries + 1));
}

TEST_F(CriticalErrorTest, AbortEndsTheProgram) {
  handler_.answers = {critical_answer::kAbort};
  ScriptedHandler* handler = &handler_;
  bool returned = false;
  RunResult result = sim_.Run([&](Pc& pc) {
    pc.DosSetVector(0x24, pc.HandlerAddress(ScriptedHandler::Handle, handler));
    DosResult open = pc.DosOpen("PASSWORD.SCR", 0);
    (void)open;
    // The drive fails after the open, so that a file is open when the abort comes and the count of
    // 0 below shows that it was closed.
    sim_.drive().SetNotReady();
    char byte;
    // Handle 5 is the first free one after DOS's five standard handles. The abort leaves the
    // lambda from inside this call, so neither the flag nor DosTerminate is reached.
    pc.DosRead(5, &byte, 1);
    returned = true;
    pc.DosTerminate(0);
  });
  EXPECT_EQ(result.kind, RunResult::Kind::kAborted);
  EXPECT_FALSE(returned);
  EXPECT_EQ(sim_.drive().OpenCount(), 0) << "DOS closes the program's files";
}

// The handler answers Fail although DOS 2 did not offer it, and the program ends instead of
// getting an error from DosOpen.
TEST(CriticalErrorDos2Test, FailIsTakenAsAbort) {
  SimPc sim(SimOptions::WithDosVersion({2, 10}));
  sim.drive().AddFile("A.TXT", "a");
  ScriptedHandler handler{{critical_answer::kFail}, {}};
  sim.drive().InjectCritical(0x3D, critical_error::kDriveNotReady);
  RunResult result = sim.Run([&](Pc& pc) {
    pc.DosSetVector(0x24, pc.HandlerAddress(ScriptedHandler::Handle, &handler));
    pc.DosOpen("A.TXT", 0);
    pc.DosTerminate(0);
  });
  EXPECT_EQ(result.kind, RunResult::Kind::kAborted);
  ASSERT_EQ(handler.calls.size(), 1u);
  EXPECT_EQ(handler.calls[0].ah() & 0x38, 0) << "DOS 2 offers no Fail";
}

TEST(DosOwnCriticalHandlerTest, RecordsThePromptAndFails) {
  SimPc sim;
  sim.drive().AddFile("A.TXT", "a");
  EXPECT_FALSE(sim.CriticalPromptShown());
  ASSERT_FALSE(sim.DosOpen("A.TXT", 0).failed());
  EXPECT_FALSE(sim.CriticalPromptShown()) << "no critical error, no prompt";
  sim.drive().InjectCritical(0x3D, critical_error::kWriteProtected);
  DosResult result = sim.DosOpen("A.TXT", 0);
  EXPECT_TRUE(sim.CriticalPromptShown());
  EXPECT_EQ(result.ax, dos_error::kFailOnInt24);
}

TEST(DosOwnCriticalHandlerTest, IsBackInForceOnceTheVectorIsRestored) {
  SimPc sim;
  sim.drive().AddFile("A.TXT", "a");
  FarPtr dos_handler = sim.DosGetVector(0x24);
  ScriptedHandler guard{{critical_answer::kIgnore}, {}};
  sim.DosSetVector(0x24, sim.HandlerAddress(ScriptedHandler::Handle, &guard));
  sim.drive().InjectCritical(0x3D, critical_error::kDriveNotReady);
  sim.DosOpen("A.TXT", 0);
  EXPECT_FALSE(sim.CriticalPromptShown());
  sim.DosSetVector(0x24, dos_handler);
  // The injected fault has no count and still holds, so this second open fails too, now through
  // DOS's handler, while the guard's count stays at 1.
  sim.DosOpen("A.TXT", 0);
  EXPECT_TRUE(sim.CriticalPromptShown());
  EXPECT_EQ(guard.calls.size(), 1u);
}

}  // namespace
}  // namespace pc
