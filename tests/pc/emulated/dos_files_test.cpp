// DOS's file functions over the memory drive: the error codes of each failure, the extended
// error behind them, and what reads, writes and seeks do to a file.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "pc/emulated/dos_extended_error.h"
#include "pc/sim/sim_pc.h"

namespace pc {
namespace {

// Opens, reads, writes, seeks and manages files through the DOS calls of a simulated PC, then
// checks the results against the drive behind it. The fixture puts a plain file, a read-only file
// and a directory on the drive, and gtest builds it anew for each test, so handles and contents
// start fresh. Failing calls return their code in AX, and a second call fetches the extended error
// of the latest failure. Tests that need another DOS version build their own machine, and those
// about termination run a small program inside it.
class DosFilesTest : public ::testing::Test {
 protected:
  DosFilesTest() {
    sim_.drive().AddFile("DATA.BIN", "0123456789");
    sim_.drive().AddFile("LOCKED.RO", "ro", attr::kReadOnly);
    sim_.drive().AddDirectory("SUBDIR");
  }

  // A failed open is recorded but does not stop the test: the error code is then returned as if it
  // were a handle, and later checks may fail because of it.
  std::uint16_t OpenOrFail(const char* name, std::uint8_t access) {
    DosResult result = sim_.DosOpen(name, access);
    EXPECT_FALSE(result.failed()) << name << " error " << result.ax;
    return result.ax;
  }

  SimPc sim_;
};

struct OpenCase {
  const char* name;
  // The low three bits choose the access: 0 read, 1 write, 2 both. 42h is therefore access 2 with
  // sharing bits above it.
  std::uint8_t access;
  std::uint16_t error;  // 0: opens
};

// TEST_P needs the parameter interface, which the plain fixture lacks; deriving from both gives
// each row the same files.
class DosOpenErrors : public DosFilesTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(DosOpenErrors, AnswerWithDosErrorCodes) {
  const OpenCase& c = GetParam();
  DosResult result = sim_.DosOpen(c.name, c.access);
  if (c.error == 0) {
    EXPECT_FALSE(result.failed()) << c.name;
    EXPECT_GE(result.ax, 5) << "files get handles after the five standard ones";
  } else {
    EXPECT_TRUE(result.failed()) << c.name;
    EXPECT_EQ(result.ax, c.error) << c.name;
    // For the errors in this table AX and the extended error agree; sharing and lock violations,
    // tested below, are where they differ.
    EXPECT_EQ(sim_.DosGetExtendedError().code, c.error) << c.name;
  }
}

// The wildcard row fails although DATA.BIN would match: an open takes the name literally. Access 3
// and 7 have no sharing bits set, so it is the access value itself that is refused.
INSTANTIATE_TEST_SUITE_P(Table, DosOpenErrors,
                         ::testing::Values(OpenCase{"data.bin", 0, 0}, OpenCase{"DATA.BIN", 2, 0},
                                           OpenCase{"DATA.BIN", 0x42,
                                                    0},  // sharing bits are accepted
                                           OpenCase{"LOCKED.RO", 0, 0},
                                           OpenCase{"MISSING.BIN", 0, dos_error::kFileNotFound},
                                           OpenCase{"NODIR\\DATA.BIN", 0, dos_error::kPathNotFound},
                                           OpenCase{"LOCKED.RO", 1, dos_error::kAccessDenied},
                                           OpenCase{"LOCKED.RO", 2, dos_error::kAccessDenied},
                                           OpenCase{"SUBDIR", 0, dos_error::kAccessDenied},
                                           OpenCase{"DATA.BIN", 3, dos_error::kInvalidAccessCode},
                                           OpenCase{"DATA.BIN", 7, dos_error::kInvalidAccessCode},
                                           OpenCase{"D:DATA.BIN", 0, dos_error::kInvalidDrive},
                                           OpenCase{"DATA.*", 0, dos_error::kFileNotFound}));

TEST_F(DosFilesTest, SharingAndLockViolationsHideBehindAccessDenied) {
  sim_.drive().AddFile("SHARED.DAT", "s");
  sim_.drive().AddFile("REGION.DAT", "r");
  sim_.drive().SetInUse("SHARED.DAT");
  sim_.drive().SetLocked("REGION.DAT");
  DosResult shared = sim_.DosOpen("SHARED.DAT", 2);
  EXPECT_EQ(shared.ax, dos_error::kAccessDenied);
  // Fetched before the next open, since that failure replaces this one.
  DosExtendedError extended = sim_.DosGetExtendedError();
  EXPECT_EQ(extended.code, dos_error::kSharingViolation);
  EXPECT_EQ(extended.error_class, 10);  // locked
  DosResult region = sim_.DosOpen("REGION.DAT", 2);
  EXPECT_EQ(region.ax, dos_error::kAccessDenied);
  EXPECT_EQ(sim_.DosGetExtendedError().code, dos_error::kLockViolation);
}

// Function 59h's class, suggested action and locus, as DOS 3 documents them, for each kind of
// error: a program may decide by the action whether to retry, ask again or give up.
TEST(DosExtendedErrorTest, ClassActionAndLocusAreThoseOfDos) {
  // The fields follow the order of the rows: code, class, action, locus.
  struct Case {
    std::uint16_t code;
    std::uint8_t error_class, action, locus;
  };
  // Classes: 1 out of resource, 3 authorization, 5 hardware, 7 application, 8 not found,
  // 10 locked, 11 media, 12 already exists, 13 unknown. Actions: 2 delay and retry, 3 ask the
  // user again, 4 abort after cleanup, 7 retry after the user intervened. Loci: 1 unknown,
  // 2 block device.
  const Case cases[] = {
      {dos_error::kFileNotFound, 8, 3, 2},      {dos_error::kPathNotFound, 8, 3, 2},
      {dos_error::kNoMoreFiles, 8, 3, 2},       {dos_error::kInvalidDrive, 8, 3, 2},
      {dos_error::kTooManyOpenFiles, 1, 4, 1},  {dos_error::kAccessDenied, 3, 3, 2},
      {dos_error::kSharingViolation, 10, 2, 2}, {dos_error::kLockViolation, 10, 2, 2},
      {dos_error::kFileExists, 12, 3, 2},       {dos_error::kFailOnInt24, 13, 4, 1},
      {dos_error::kWriteProtected, 11, 7, 2},   {20, 5, 7, 2},
      {dos_error::kWriteFault, 5, 7, 2},        {31, 5, 7, 2},
      {dos_error::kInvalidHandle, 7, 4, 1},     {dos_error::kInvalidFormat, 7, 4, 1},
  };
  for (const Case& c : cases) {
    // The classification depends on the code alone, so no machine is needed, and the code must
    // come back unchanged.
    const DosExtendedError extended = ClassifyDosError(c.code);
    EXPECT_EQ(extended.code, c.code);
    EXPECT_EQ(extended.error_class, c.error_class) << c.code;
    EXPECT_EQ(extended.action, c.action) << c.code;
    EXPECT_EQ(extended.locus, c.locus) << c.code;
  }
}

TEST(DosVersionTest, BeforeDos3TheExtendedErrorIsAnInvalidFunction) {
  SimPc sim(SimOptions::WithDosVersion({2, 10}));
  sim.drive().AddFile("SHARED.DAT", "s");
  sim.drive().SetInUse("SHARED.DAT");
  EXPECT_EQ(sim.DosGetVersion().major, 2);
  EXPECT_EQ(sim.DosOpen("SHARED.DAT", 2).ax, dos_error::kAccessDenied);
  // This is the answer to the call itself, which DOS 2 lacks, and says nothing about the open. A
  // program there learns no more than "access denied".
  EXPECT_EQ(sim.DosGetExtendedError().code, dos_error::kInvalidFunction);
}

TEST_F(DosFilesTest, HandleErrors) {
  std::uint8_t byte = 0;
  EXPECT_EQ(sim_.DosRead(7, &byte, 1).ax, dos_error::kInvalidHandle);
  EXPECT_EQ(sim_.DosClose(7).ax, dos_error::kInvalidHandle);
  // FFFFh lies far beyond the handle table, while 7 above is a valid entry that is not open; both
  // must give the same error.
  EXPECT_EQ(sim_.DosSeek(0xFFFF, 0, 0).ax, dos_error::kInvalidHandle);
  std::uint16_t handle = OpenOrFail("DATA.BIN", 0);
  // The handle is valid but was opened for reading, so the error concerns access and not the
  // handle.
  EXPECT_EQ(sim_.DosWrite(handle, "x", 1).ax, dos_error::kAccessDenied);
  // Seek methods end at 2; an unknown one counts as a bad function even on a good handle.
  EXPECT_EQ(sim_.DosSeek(handle, 3, 0).ax, dos_error::kInvalidFunction);
  EXPECT_FALSE(sim_.DosClose(handle).failed());
  EXPECT_EQ(sim_.DosClose(handle).ax, dos_error::kInvalidHandle);
}

TEST_F(DosFilesTest, AtMostTwentyHandlesAreOpen) {
  // The five standard handles take 0 to 4, which leaves 5 to 19 for files.
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(OpenOrFail("DATA.BIN", 0), 5 + i);
  }
  EXPECT_EQ(sim_.DosOpen("DATA.BIN", 0).ax, dos_error::kTooManyOpenFiles);
  ASSERT_FALSE(sim_.DosClose(9).failed());
  // The only free entry is the one just closed, so its number comes back.
  EXPECT_EQ(OpenOrFail("DATA.BIN", 0), 9);
}

// DOS gives out the lowest free entry of the handle table, a closed standard one too.
TEST_F(DosFilesTest, AClosedStandardHandleIsGivenOutAgain) {
  // An ASSERT inside the lambda leaves only the lambda; the checks after Run still take place.
  RunResult result = sim_.Run([&](Pc& pc) {
    ASSERT_FALSE(pc.DosClose(4).failed());
    EXPECT_EQ(pc.DosOpen("DATA.BIN", 0).ax, 4);
    EXPECT_EQ(pc.DosOpen("DATA.BIN", 0).ax, 5);
    // Counts the two files just opened, on handles 4 and 5, and not the standard handles still
    // open.
    EXPECT_EQ(sim_.OpenFiles(), 2);
    pc.DosTerminate(0);
  });
  EXPECT_EQ(result.kind, RunResult::Kind::kExited);
  EXPECT_EQ(sim_.drive().OpenCount(), 0) << "DOS closes the file on handle 4 as well";
}

TEST_F(DosFilesTest, ReadsAdvanceAndStopAtTheEnd) {
  std::uint16_t handle = OpenOrFail("DATA.BIN", 0);
  std::array<char, 8> buffer;
  // The filler shows which bytes a read left alone: the second read asks for 8, gets 6, and the
  // last two places keep their '#'.
  buffer.fill('#');
  DosResult first = sim_.DosRead(handle, buffer.data(), 4);
  EXPECT_EQ(first.ax, 4);
  EXPECT_EQ(std::string(buffer.data(), 8), "0123####");
  DosResult second = sim_.DosRead(handle, buffer.data(), 8);
  EXPECT_EQ(second.ax, 6);
  EXPECT_EQ(std::string(buffer.data(), 8), "456789##");
  // At the end of the file a read succeeds with a count of 0; it is not an error.
  EXPECT_EQ(sim_.DosRead(handle, buffer.data(), 8).ax, 0);
  EXPECT_EQ(sim_.drive().BytesRead("DATA.BIN"), 10u);
}

TEST_F(DosFilesTest, SeekMethodsReportTheNewPositionInDxAx) {
  // Longer than FFFFh, so the position needs DX as well as AX.
  sim_.drive().AddFile("BIG.BIN", std::string(0x12345, 'b'));
  std::uint16_t handle = OpenOrFail("BIG.BIN", 0);
  EXPECT_EQ(sim_.DosSeek(handle, 2, 0).dx_ax(), 0x12345u);
  EXPECT_EQ(sim_.DosSeek(handle, 0, 0x100).dx_ax(), 0x100u);
  // Relative to the position the line before set: 100h - 10h = F0h.
  EXPECT_EQ(sim_.DosSeek(handle, 1, -0x10).dx_ax(), 0xF0u);
  EXPECT_EQ(sim_.DosSeek(handle, 2, -5).dx_ax(), 0x12340u);
  EXPECT_EQ(sim_.DosSeek(handle, 2, 10).dx_ax(), 0x1234Fu);  // past the end is allowed
  DosResult negative = sim_.DosSeek(handle, 0, -1);
  EXPECT_TRUE(negative.failed());
  EXPECT_EQ(sim_.DosSeek(handle, 1, 0).dx_ax(), 0x1234Fu) << "a failed seek keeps the position";
}

TEST_F(DosFilesTest, WritingExtendsAndAZeroCountTruncatesAtThePosition) {
  std::uint16_t handle = OpenOrFail("DATA.BIN", 2);
  ASSERT_FALSE(sim_.DosSeek(handle, 0, 12).failed());
  EXPECT_EQ(sim_.DosWrite(handle, "AB", 2).ax, 2);
  // The file had 10 bytes and the write began at 12, so two zero bytes fill the gap and the length
  // is 14. The length is passed explicitly because the literal would otherwise end at its first
  // zero.
  EXPECT_EQ(sim_.drive().Content("DATA.BIN"), std::string("0123456789\0\0AB", 14));
  ASSERT_FALSE(sim_.DosSeek(handle, 0, 3).failed());
  EXPECT_FALSE(sim_.DosWrite(handle, "", 0).failed());
  EXPECT_EQ(sim_.drive().Content("DATA.BIN"), "012");
}

TEST_F(DosFilesTest, CreateDeleteRenameAndAttributes) {
  DosResult created = sim_.DosCreate("NEW.TXT", 0);
  ASSERT_FALSE(created.failed());
  EXPECT_EQ(sim_.DosWrite(created.ax, "hello", 5).ax, 5);
  EXPECT_FALSE(sim_.DosCommit(created.ax).failed());
  EXPECT_EQ(sim_.drive().Commits("NEW.TXT"), 1);
  EXPECT_FALSE(sim_.DosClose(created.ax).failed());
  EXPECT_EQ(sim_.drive().Content("new.txt"), "hello");
  // Created with attribute 0, yet the archive bit is set.
  EXPECT_EQ(sim_.drive().Attributes("NEW.TXT"), attr::kArchive);

  // Creating over an existing read-only file is refused. This and the delete below need the
  // read-only bit, so they come before the attribute change near the end.
  EXPECT_EQ(sim_.DosCreate("LOCKED.RO", 0).ax, dos_error::kAccessDenied);
  EXPECT_EQ(sim_.DosCreate("NODIR\\X.TXT", 0).ax, dos_error::kPathNotFound);

  EXPECT_EQ(sim_.DosRename("NEW.TXT", "DATA.BIN").ax, dos_error::kAccessDenied);
  EXPECT_EQ(sim_.DosRename("GONE.TXT", "OTHER.TXT").ax, dos_error::kFileNotFound);
  // A rename may also move the file into another directory of the drive.
  EXPECT_FALSE(sim_.DosRename("NEW.TXT", "subdir\\moved.txt").failed());
  EXPECT_FALSE(sim_.drive().Exists("NEW.TXT"));
  EXPECT_EQ(sim_.drive().Content("SUBDIR\\MOVED.TXT"), "hello");

  EXPECT_EQ(sim_.DosDelete("LOCKED.RO").ax, dos_error::kAccessDenied);
  EXPECT_EQ(sim_.DosDelete("GONE.TXT").ax, dos_error::kFileNotFound);
  EXPECT_FALSE(sim_.DosDelete("SUBDIR\\MOVED.TXT").failed());
  EXPECT_FALSE(sim_.drive().Exists("SUBDIR\\MOVED.TXT"));

  EXPECT_EQ(sim_.DosAttributes("LOCKED.RO", 0, 0).ax, attr::kReadOnly);
  EXPECT_FALSE(sim_.DosAttributes("LOCKED.RO", 1, attr::kHidden).failed());
  // Setting replaces the whole attribute byte: the read-only bit is gone, not joined by hidden.
  EXPECT_EQ(sim_.drive().Attributes("LOCKED.RO"), attr::kHidden);
  // The directory bit cannot be given to a file.
  EXPECT_EQ(sim_.DosAttributes("LOCKED.RO", 1, attr::kDirectory).ax, dos_error::kAccessDenied);
  EXPECT_EQ(sim_.DosAttributes("GONE.TXT", 0, 0).ax, dos_error::kFileNotFound);
}

TEST(DosCommitTest, ArrivedWithDos33) {
  SimPc sim(SimOptions::WithDosVersion({3, 20}));
  sim.drive().AddFile("A.TXT", "a");
  DosResult open = sim.DosOpen("A.TXT", 2);
  // The handle comes from an open file, so the error is about the function, which DOS 3.20 does
  // not have yet.
  EXPECT_EQ(sim.DosCommit(open.ax).ax, dos_error::kInvalidFunction);
}

TEST_F(DosFilesTest, TerminatingClosesWhatTheProgramLeftOpen) {
  RunResult result = sim_.Run([](Pc& pc) {
    pc.DosOpen("DATA.BIN", 0);
    pc.DosOpen("LOCKED.RO", 0);
    pc.DosTerminate(3);
  });
  EXPECT_EQ(result.kind, RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 3);
  // Neither file was closed by the program, so the count reaches 0 only if termination closes
  // both.
  EXPECT_EQ(sim_.drive().OpenCount(), 0);
}

}  // namespace
}  // namespace pc
