// Faults of the memory drive as a program meets them through DOS.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "pc/sim/sim_pc.h"

namespace pc {
namespace {

// Gives each test its own machine with two files of ten bytes, so no fault or log entry carries
// over from one test to another.
class MemoryDriveFaultsTest : public ::testing::Test {
 protected:
  MemoryDriveFaultsTest() {
    sim_.drive().AddFile("A.TXT", "aaaaaaaaaa");
    sim_.drive().AddFile("B.TXT", "bbbbbbbbbb");
  }
  // For openings that must succeed. A failure is recorded but does not stop the test.
  std::uint16_t Open(const char* name, std::uint8_t access = 0) {
    DosResult result = sim_.DosOpen(name, access);
    EXPECT_FALSE(result.failed());
    return result.ax;
  }
  SimPc sim_;
};

TEST_F(MemoryDriveFaultsTest, ErrorStrikesAfterNCallsOnlyForTheFileNamed) {
  // Only openings of B count: the first passes, the second is struck, the third passes again. The
  // openings of A in between use up neither the delay nor the one strike. The name matches
  // whatever its case.
  sim_.drive().InjectError(0x3D, dos_error::kTooManyOpenFiles,
                           FaultScope().After(1).Times(1).OnFile("b.txt"));
  EXPECT_FALSE(sim_.DosOpen("A.TXT", 0).failed());
  EXPECT_FALSE(sim_.DosOpen("B.TXT", 0).failed()) << "the first call on B goes through";
  EXPECT_FALSE(sim_.DosOpen("A.TXT", 0).failed());
  EXPECT_EQ(sim_.DosOpen("B.TXT", 0).ax, dos_error::kTooManyOpenFiles);
  EXPECT_FALSE(sim_.DosOpen("B.TXT", 0).failed()) << "struck once only";
}

TEST_F(MemoryDriveFaultsTest, FailingSeekAndReadOnOneHandle) {
  std::uint16_t a = Open("A.TXT");
  std::uint16_t b = Open("B.TXT");
  // Each fault is bound to one function and one file or handle, so the seek on A and the read on B
  // must still work.
  sim_.drive().InjectError(0x42, dos_error::kSeekError, FaultScope().OnHandle(b));
  sim_.drive().InjectError(0x3F, dos_error::kAccessDenied, FaultScope().OnFile("A.TXT"));
  EXPECT_FALSE(sim_.DosSeek(a, 2, 0).failed());
  EXPECT_EQ(sim_.DosSeek(b, 2, 0).ax, dos_error::kSeekError);
  char byte;
  EXPECT_EQ(sim_.DosRead(a, &byte, 1).ax, dos_error::kAccessDenied);
  // Here ax is the count of bytes. The failed seek left B at its start; had it moved to the end,
  // the read would deliver 0.
  EXPECT_EQ(sim_.DosRead(b, &byte, 1).ax, 1);
}

// The console, the other devices and a handle that is not open are no file of the drive: DOS
// answers them without touching the disk.
TEST_F(MemoryDriveFaultsTest, CallsOnHandlesWithoutAFileMeetNoDriveFault) {
  std::uint16_t b = Open("B.TXT", 2);
  // Without a scope the fault is not bound to a file or handle, so only the kind of handle can
  // spare the write to handle 1.
  sim_.drive().InjectError(0x40, dos_error::kAccessDenied);
  EXPECT_EQ(sim_.DosWrite(1, "x", 1).ax, 1) << "the console";
  EXPECT_EQ(sim_.DosWrite(b, "x", 1).ax, dos_error::kAccessDenied) << "a file meets it";

  sim_.drive().ClearFaults();
  // B is already open at this point, so the read below is its first call to meet the drive that is
  // not ready.
  sim_.drive().SetNotReady();
  EXPECT_FALSE(sim_.DosClose(3).failed()) << "AUX";
  char byte;
  EXPECT_EQ(sim_.DosRead(12, &byte, 1).ax, dos_error::kInvalidHandle);
  // Checked before the read of B as well as after it, so the prompt can only come from that read.
  EXPECT_FALSE(sim_.CriticalPromptShown());
  EXPECT_EQ(sim_.DosRead(b, &byte, 1).ax, dos_error::kFailOnInt24) << "a file meets it";
  EXPECT_TRUE(sim_.CriticalPromptShown());
}

// The hand-over reads the program file from the drive: a fault there refuses it.
TEST_F(MemoryDriveFaultsTest, ErrorStrikesTheLoader) {
  sim_.drive().AddFile("PROG.EXE", "MZ");
  // A two-byte program would be refused in any case, but not with "path not found", as the file is
  // there. The code therefore shows that the fault struck.
  sim_.drive().InjectError(0x4B, dos_error::kPathNotFound, FaultScope().OnFile("prog.exe"));
  const DosResult refused = sim_.DosHandOver("PROG.EXE");
  EXPECT_TRUE(refused.failed());
  EXPECT_EQ(refused.ax, dos_error::kPathNotFound);
}

TEST_F(MemoryDriveFaultsTest, ShortFileDeliversLessThanItsSize) {
  sim_.drive().SetReadableLength("A.TXT", 4);
  std::uint16_t a = Open("A.TXT");
  EXPECT_EQ(sim_.DosSeek(a, 2, 0).dx_ax(), 10u) << "the size still says 10";
  // Back to the start, since asking for the size left the position at the end, where a read
  // delivers nothing.
  sim_.DosSeek(a, 0, 0);
  std::array<char, 10> buffer{};
  EXPECT_EQ(sim_.DosRead(a, buffer.data(), 10).ax, 4);
}

TEST_F(MemoryDriveFaultsTest, FileShrinksAfterNReads) {
  // After one read the file is cut to 3 bytes. The first read takes two, which leaves a single
  // byte for the second.
  sim_.drive().ShrinkAfterReads("A.TXT", 1, 3);
  std::uint16_t a = Open("A.TXT");
  std::array<char, 2> buffer{};
  EXPECT_EQ(sim_.DosRead(a, buffer.data(), 2).ax, 2);
  EXPECT_EQ(sim_.DosRead(a, buffer.data(), 2).ax, 1);
  EXPECT_EQ(sim_.drive().Content("A.TXT"), "aaa");
}

TEST_F(MemoryDriveFaultsTest, CallLogKeepsTheOrderOfCalls) {
  std::array<std::uint8_t, 43> dta{};
  // DOS puts what a search finds at this address, so it is set before the search and the buffer
  // has to outlive it.
  sim_.DosSetDta(dta.data());
  sim_.DosFindFirst("A.TXT", 0x27);
  std::uint16_t a = Open("A.TXT", 2);
  sim_.DosClose(a);
  const auto& calls = sim_.drive().Calls();
  // The files added by the fixture are not in the log, only the four calls made through DOS.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].function, 0x1A);
  EXPECT_EQ(calls[1].function, 0x4E);
  EXPECT_EQ(calls[1].name, "A.TXT");
  EXPECT_EQ(calls[2].function, 0x3D);
  EXPECT_EQ(calls[3].function, 0x3E);
  EXPECT_EQ(calls[3].handle, a);
}

TEST_F(MemoryDriveFaultsTest, PowerFailureStopsTheMachineBeforeTheCall) {
  // Calls count from 1. The fourth is logged, as the size below shows, but the run ends there and
  // never reaches DosTerminate.
  sim_.drive().FailPowerAtCall(4);  // 3Ch, 40h, 40h, then the close
  RunResult result = sim_.Run([](Pc& pc) {
    DosResult file = pc.DosCreate("NEW.TXT", 0);
    pc.DosWrite(file.ax, "first ", 6);
    pc.DosWrite(file.ax, "second", 6);
    pc.DosClose(file.ax);
    pc.DosTerminate(0);
  });
  EXPECT_EQ(result.kind, RunResult::Kind::kPowerLost);
  EXPECT_EQ(sim_.drive().Calls().size(), 4u);
  EXPECT_EQ(sim_.drive().Content("NEW.TXT"), "first second") << "written so far stays";
}

TEST_F(MemoryDriveFaultsTest, FullDiskWritesWhatFitsAndReportsTheShortCount) {
  sim_.drive().AddFile("OLD.DAT", "0123456789");
  sim_.drive().SetFreeSpace(6);
  DosResult created = sim_.DosCreate("NEW.DAT", 0);
  // Six bytes are free: the first write takes 4, the second gets the 2 that remain, the third gets
  // none. A full disk is no error to DOS; the program learns of it only from a count below what it
  // asked for.
  ASSERT_FALSE(created.failed());
  EXPECT_EQ(sim_.DosWrite(created.ax, "abcd", 4).ax, 4);
  EXPECT_EQ(sim_.DosWrite(created.ax, "efgh", 4).ax, 2) << "two bytes were left";
  EXPECT_EQ(sim_.DosWrite(created.ax, "ijkl", 4).ax, 0);
  sim_.DosClose(created.ax);
  EXPECT_EQ(sim_.drive().Content("NEW.DAT"), "abcdef");
  // Overwriting what a file already holds needs no space.
  DosResult old = sim_.DosOpen("OLD.DAT", 2);
  // The disk is full by now, but these ten bytes replace ten that the file has. The one after them
  // would make it grow, so nothing is written.
  EXPECT_EQ(sim_.DosWrite(old.ax, "ABCDEFGHIJ", 10).ax, 10);
  EXPECT_EQ(sim_.DosWrite(old.ax, "K", 1).ax, 0);
}

TEST_F(MemoryDriveFaultsTest, GeneratedFileIsReadWithoutBeingStored) {
  constexpr std::uint32_t kSize = 1u << 30;
  sim_.drive().AddGeneratedFile("HUGE.BIN", kSize, [](std::uint32_t offset, auto into) {
    // Each byte is the low byte of its own offset, so the content tells where it was read from.
    for (std::size_t i = 0; i < into.size(); ++i) into[i] = static_cast<std::uint8_t>(offset + i);
  });
  std::uint16_t h = Open("HUGE.BIN");
  EXPECT_EQ(sim_.DosSeek(h, 2, 0).dx_ax(), kSize);
  // Starts two bytes before 0x200, so the low byte wraps from FF to 00 within the four bytes read.
  sim_.DosSeek(h, 0, 0x1FE);
  std::array<std::uint8_t, 4> buffer{};
  EXPECT_EQ(sim_.DosRead(h, buffer.data(), 4).ax, 4);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{0xFE, 0xFF, 0x00, 0x01}));
  // Only the four bytes asked for are counted, although the file claims a size of 2^30 and was
  // sought to its end.
  EXPECT_EQ(sim_.drive().BytesRead("HUGE.BIN"), 4u);
}

}  // namespace
}  // namespace pc
