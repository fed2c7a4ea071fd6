/*
 * Exercises the file operations against a simulated PC whose drive logs the DOS calls made and can
 * be told to fail them. Each test sets up a Bench, runs its work as a program on the machine, and
 * afterwards reads the results, the error state in FileLayer and the call log. The operations run
 * in a common frame that guards the critical-error vector, so the frame tests put the same faults
 * through a table of operations. The later tests take the operations one at a time, down to which
 * calls are not made.
 */
#include "common/file_layer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/error_tables.h"
#include "common/file_operation_frame.h"
#include "common/keyboard.h"
#include "common/xor_scramble.h"
#include "pc/sim/sim_pc.h"

namespace talv {
namespace {

using pc::RunResult;

// Numbers of DOS functions, by which the drive's log is searched and its faults are aimed.
constexpr std::uint8_t kFindFirst = 0x4E, kOpen = 0x3D, kClose = 0x3E, kRead = 0x3F, kSeek = 0x42,
                       kExtendedError = 0x59;

pc::SimOptions WithDos(std::uint8_t major, std::uint8_t minor = 0) {
  return pc::SimOptions::WithDosVersion({major, minor});
}

// A machine, the layer's state, and a run of the work as a program would make it.
struct Bench {
  explicit Bench(const pc::SimOptions& options = {}) : sim(options) {}

  // Every run also checks that the program ended normally and that no critical-error prompt came
  // up, so the tests using it need not repeat either check.
  void Run(const std::function<void(pc::Pc&)>& work) {
    const RunResult result = sim.Run(work, 60);
    EXPECT_EQ(result.kind, RunResult::Kind::kExited);
    EXPECT_FALSE(sim.CriticalPromptShown());
  }

  pc::SimPc sim;
  // The error state lives outside the run, so a test can read what the last operation left after
  // the machine has stopped.
  FileLayer files;
};

// --- FileExists ------------------------------------------------------------------------------

TEST(FileExists, CountsFilesOfEveryAttributeButNotDirectoriesOrLabels) {
  struct Case {
    const char* what;
    std::function<void(pc::MemoryDrive&)> setup;
    const char* name;
    std::int16_t answer;
    std::uint16_t error;
  };
  // A file that is not there is an answer and leaves error number 0; only a directory missing from
  // the path is an error, 76. Directories and labels of the same name count as no file.
  const std::vector<Case> cases = {
      {"plain", [](auto& d) { d.AddFile("TALVSET.EXE", "x"); }, "TALVSET.exe", kYes, 0},
      {"read-only", [](auto& d) { d.AddFile("KLAMPO.EXE", "x", pc::attr::kReadOnly); },
       "klampo.exe", kYes, 0},
      {"hidden", [](auto& d) { d.AddFile("KLAMPO.EXE", "x", pc::attr::kHidden); }, "klampo.exe",
       kYes, 0},
      {"system", [](auto& d) { d.AddFile("KLAMPO.EXE", "x", pc::attr::kSystem); }, "klampo.exe",
       kYes, 0},
      {"all at once",
       [](auto& d) {
         d.AddFile(
             "PASSWORD.SCR", "x",
             pc::attr::kReadOnly | pc::attr::kHidden | pc::attr::kSystem | pc::attr::kArchive);
       },
       "PASSWORD.SCR", kYes, 0},
      {"wildcard", [](auto& d) { d.AddFile("TALVSET.EXE", "x"); }, "TALV*.E?E", kYes, 0},
      {"missing", [](auto& d) { d.AddFile("OTHER.EXE", "x"); }, "klampo.exe", kNo, 0},
      {"directory", [](auto& d) { d.AddDirectory("KLAMPO.EXE"); }, "klampo.exe", kNo, 0},
      {"volume label", [](auto& d) { d.SetVolumeLabel("KLAMPO  EXE"); }, "klampo.exe", kNo, 0},
      {"no directory", [](auto&) {}, "NODIR\\KLAMPO.EXE", kNo, 76},
      {"wildcard, nothing matches", [](auto&) {}, "*.XYZ", kNo, 0},
  };
  for (const Case& c : cases) {
    Bench bench;
    c.setup(bench.sim.drive());
    // 99 is neither kYes nor kNo, so an answer that was never assigned cannot pass.
    std::int16_t answer = 99;
    bench.Run([&](pc::Pc& pc) { answer = FileExists(pc, bench.files, c.name); });
    EXPECT_EQ(answer, c.answer) << c.what;
    EXPECT_EQ(bench.files.error_number, c.error) << c.what;
    EXPECT_EQ(FileErrorOccurred(bench.files), c.error != 0 ? kYes : kNo) << c.what;
  }
}

TEST(FileExists, NameOfZeroOr65BytesIsRefusedWithoutASearch) {
  for (std::size_t length : {0U, 65U, 200U}) {
    Bench bench;
    // A file exists on the drive, so the refusal comes from the length of the name and not from an
    // empty disk.
    bench.sim.drive().AddFile("A", "x");
    const std::string name(length, 'A');
    std::int16_t answer = 99;
    bench.Run([&](pc::Pc& pc) { answer = FileExists(pc, bench.files, name); });
    EXPECT_EQ(answer, kNo) << length;
    EXPECT_EQ(bench.files.error_number, 64) << length;
    EXPECT_EQ(bench.sim.drive().CallCount(kFindFirst), 0) << length;
  }
}

TEST(FileExists, NameOf64BytesIsSearchedForUnchanged) {
  Bench bench;
  // Lower case and a blank at the end reach DOS as they were given.
  const std::string name = "sub\\" + std::string(59, 'x') + " ";
  // Four characters of "sub\", 59 of x and the blank make 64, the longest name accepted; 65 is
  // refused in the test before.
  ASSERT_EQ(name.size(), 64U);
  std::int16_t answer = 99;
  bench.Run([&](pc::Pc& pc) { answer = FileExists(pc, bench.files, name); });
  EXPECT_EQ(answer, kNo);
  ASSERT_EQ(bench.sim.drive().CallCount(kFindFirst), 1);
  for (const auto& call : bench.sim.drive().Calls()) {
    if (call.function == kFindFirst) {
      EXPECT_EQ(call.name, name);
    }
  }
}

TEST(FileExists, DriveWithoutADiskAnswersNoWithoutAPrompt) {
  Bench bench;
  bench.sim.drive().AddFile("TALVSET.EXE", "x");
  bench.sim.drive().SetNotReady();
  std::int16_t answer = 99;
  bench.Run([&](pc::Pc& pc) { answer = FileExists(pc, bench.files, "TALVSET.EXE"); });
  EXPECT_EQ(answer, kNo);
  // 71 is the number that the critical-error table gives for code 2, drive not ready. Bench::Run
  // has already checked that the user was not asked.
  EXPECT_EQ(bench.files.error_number, 71);
}

// --- the frame -------------------------------------------------------------------------------

TEST(FileLayerFrame, EveryOperationSavesInstallsAndRestoresTheCriticalErrorVector) {
  Bench bench;
  bench.sim.drive().AddFile("TALVSET.EXE", "x");
  bench.Run([&](pc::Pc& pc) { FileExists(pc, bench.files, "TALVSET.EXE"); });
  std::vector<std::uint8_t> functions;
  for (const auto& call : bench.sim.drive().Calls()) functions.push_back(call.function);
  // Get 24h, set the guard, ask the version; the work; put the saved vector back.
  const std::vector<std::uint8_t> expected = {0x35, 0x25, 0x30, 0x1A, kFindFirst, 0x25};
  // 1Ah sets the transfer area and has to come before the search, since DOS writes the entry it
  // finds there. The last 25h is the restore.
  EXPECT_EQ(functions, expected);
}

TEST(FileLayerFrame, OperationsInsideAnotherLeaveTheVectorToTheOutermost) {
  Bench bench;
  bench.sim.drive().AddFile("TALVSET.EXE", "x");
  bool guarded_between = false;
  bench.Run([&](pc::Pc& pc) {
    // The outer frame is entered first, so the two searches inside find the vector already guarded
    // and must neither install nor restore it.
    InFileOperation(pc, bench.files, [&] {
      FileExists(pc, bench.files, "TALVSET.EXE");
      // Sampled between the two searches: had the first one restored the vector on its way out,
      // the guard would be gone here.
      guarded_between = bench.sim.FileOperationGuarded();
      FileExists(pc, bench.files, "TALVSET.EXE");
    });
  });
  EXPECT_TRUE(guarded_between);
  // The guard must not outlive the operation: on the terminal PC it holds back signals.
  EXPECT_FALSE(bench.sim.FileOperationGuarded());
  int vector_sets = 0;
  for (const auto& call : bench.sim.drive().Calls()) vector_sets += call.function == 0x25;
  // One set installs the guard and one restores the vector. If each of the three nested operations
  // did its own, there would be six.
  EXPECT_EQ(vector_sets, 2);
}

// One file operation of each kind, with a file open for the ones that need a handle.
struct Operation {
  const char* name;
  std::uint8_t function;  // the DOS function that the fault strikes
  // Runs the operation; answers whether it gave its failure result.
  std::function<bool(pc::Pc&, FileLayer&, std::int16_t handle)> failed;
};

// Each entry reduces its operation to one question, whether it gave its failure result, so that
// the frame tests can loop over all of them. ReadBlock and CloseFile always answer true, and for
// them the error number carries the check.
std::vector<Operation> Operations() {
  return {
      {"FileExists", kFindFirst,
       [](pc::Pc& pc, FileLayer& f, std::int16_t) { return FileExists(pc, f, "DATA.BIN") == kNo; }},
      {"OpenForUpdate", kOpen,
       [](pc::Pc& pc, FileLayer& f, std::int16_t) {
         // Starts as a plausible handle, so that kNoHandle afterwards shows the failed open wrote
         // it.
         std::int16_t handle = 7;
         OpenForUpdate(pc, f, "DATA.BIN", handle);
         return handle == kNoHandle;
       }},
      {"FileLength", kSeek,
       [](pc::Pc& pc, FileLayer& f, std::int16_t handle) {
         return FileLength(pc, f, handle) == -1;
       }},
      {"ReadBlock", kRead,
       [](pc::Pc& pc, FileLayer& f, std::int16_t handle) {
         std::array<std::uint8_t, 4> buffer{};
         ReadBlock(pc, f, handle, buffer);
         return true;  // no result but the error number
       }},
      {"CloseFile", kClose,
       [](pc::Pc& pc, FileLayer& f, std::int16_t handle) {
         CloseFile(pc, f, handle);
         return true;
       }},
  };
}

// Opens DATA.BIN (unless the operation is the open itself) and runs the operation.
void RunOperation(Bench& bench, const Operation& op, bool& failed) {
  bench.Run([&](pc::Pc& pc) {
    std::int16_t handle = kNoHandle;
    // FileExists works on a name, so like the open it needs no handle. For the other operations
    // this open succeeds, because the fault is aimed at their own function.
    if (op.function != kOpen && op.function != kFindFirst) {
      OpenForUpdate(pc, bench.files, "DATA.BIN", handle);
      // A failed ASSERT returns from the lambda only; `failed` then keeps the caller's false.
      ASSERT_NE(handle, kNoHandle);
    }
    failed = op.failed(pc, bench.files, handle);
  });
}

TEST(FileLayerFrame, EveryDosErrorCodeBecomesItsErrorNumber) {
  for (const Operation& op : Operations()) {
    // The range runs past 32, so codes without a number of their own, which give 127, pass through
    // each operation too.
    for (std::uint16_t code = 1; code <= 40; ++code) {
      // Answers rather than failures: a missing file, and access denied asks further.
      if (op.function == kFindFirst &&
          (code == pc::dos_error::kFileNotFound || code == pc::dos_error::kNoMoreFiles)) {
        continue;
      }
      // A fresh machine for each code keeps faults, open files and the error state from leaking
      // into the next round.
      Bench bench;
      bench.sim.drive().AddFile("DATA.BIN", "0123456789");
      bench.sim.drive().InjectError(op.function, code);
      bool failed = false;
      RunOperation(bench, op, failed);
      EXPECT_TRUE(failed) << op.name << ", code " << code;
      EXPECT_EQ(bench.files.error_number, ErrorNumberForDosCode(code))
          << op.name << ", code " << code;
    }
  }
}

struct Counter {
  int calls = 0;
};

// Stands in for a handler the program had installed earlier. It answers "fail", so that if it were
// called DOS would give up on the call, and the count would show it.
void CountingHandler(pc::Pc&, pc::Registers& regs, void* context) {
  ++static_cast<Counter*>(context)->calls;
  regs.set_al(pc::critical_answer::kFail);
}

TEST(FileLayerFrame, CriticalErrorEndsTheOperationAndGivesTheVectorBack) {
  for (const Operation& op : Operations()) {
    for (int code = 0; code <= 15; ++code) {
      Bench bench;
      bench.sim.drive().AddFile("DATA.BIN", "0123456789");
      // With an extended error that says no more than the code (19 + 13 would read as a
      // sharing violation).
      bench.sim.drive().InjectCritical(op.function, static_cast<std::uint8_t>(code), {}, 31);
      Counter earlier;
      pc::FarPtr installed{}, after{};
      bool failed = false;
      bench.Run([&](pc::Pc& pc) {
        // The handler has to be in place before the operation starts, since the frame saves
        // whatever vector it finds on entry.
        installed = pc.HandlerAddress(&CountingHandler, &earlier);
        pc.DosSetVector(0x24, installed);
        std::int16_t handle = kNoHandle;
        if (op.function != kOpen && op.function != kFindFirst) {
          // Skipped when the open is itself under test; otherwise the fault would strike here and
          // not in the operation being measured.
          OpenForUpdate(pc, bench.files, "DATA.BIN", handle);
        }
        failed = op.failed(pc, bench.files, handle);
        // Read inside the run, straight after the operation, to see the vector as the program
        // would find it.
        after = pc.DosGetVector(0x24);
      });
      const std::string what = std::string(op.name) + ", critical code " + std::to_string(code);
      EXPECT_TRUE(failed) << what;
      EXPECT_EQ(bench.files.error_number, ErrorNumberForCriticalCode(std::uint8_t(code))) << what;
      // The flag is down again after the operation, so the next one does not start with an old
      // critical error.
      EXPECT_EQ(bench.files.critical_error_flag, 0) << what;
      EXPECT_EQ(after, installed) << what;
      // Zero calls show that the frame's own handler took the error while the earlier one was set
      // aside.
      EXPECT_EQ(earlier.calls, 0) << what;
    }
  }
}

TEST(FileLayerFrame, CriticalErrorAbandonsTheRestOfTheWork) {
  Bench bench;
  bench.sim.drive().AddFile("DATA.BIN", "0123456789");
  // The first of FileLength's three moves meets the critical error.
  bench.sim.drive().InjectCritical(kSeek, pc::critical_error::kDriveNotReady);
  // Starts at 0, which is a valid length, so -1 must come from the failed call.
  std::int32_t length = 0;
  bench.Run([&](pc::Pc& pc) {
    std::int16_t handle = kNoHandle;
    OpenForUpdate(pc, bench.files, "DATA.BIN", handle);
    length = FileLength(pc, bench.files, handle);
  });
  EXPECT_EQ(length, -1);
  EXPECT_EQ(bench.files.error_number, 71);
  // With no fault the log would hold three moves; a single one shows that the work was left at the
  // first.
  EXPECT_EQ(bench.sim.drive().CallCount(kSeek), 1);
}

TEST(FileLayerFrame, SharingAndLockViolationsBehindACriticalErrorFromDos3On) {
  struct Case {
    std::uint8_t major;
    std::uint16_t extended;
    std::uint16_t error;
  };
  // 86 and 85 do not come from the DOS code table, which gives 87 for code 32 and 127 for 33. The
  // extended error is looked at first, and only when it is neither violation does the
  // critical-error table decide.
  const std::vector<Case> cases = {
      {3, pc::dos_error::kSharingViolation, 86},
      {6, pc::dos_error::kLockViolation, 85},
      {6, 21, 57},  // any other extended error: the critical-error table (general failure)
      {2, pc::dos_error::kSharingViolation, 57},  // DOS 2 has no extended error to ask
  };
  for (const Case& c : cases) {
    Bench bench(WithDos(c.major, 10));
    bench.sim.drive().AddFile("DATA.BIN", "x");
    bench.sim.drive().InjectCritical(kOpen, pc::critical_error::kGeneralFailure, {}, c.extended);
    std::int16_t handle = 0;
    bench.Run([&](pc::Pc& pc) { OpenForUpdate(pc, bench.files, "DATA.BIN", handle); });
    EXPECT_EQ(handle, kNoHandle);
    EXPECT_EQ(bench.files.error_number, c.error) << "DOS " << int{c.major} << ", " << c.extended;
  }
}

// --- OpenForUpdate ---------------------------------------------------------------------------

TEST(OpenForUpdate, FailuresLeaveNoHandleAndTheirErrorNumber) {
  struct Case {
    const char* what;
    std::uint8_t major;
    std::function<void(pc::MemoryDrive&)> setup;
    const char* name;
    std::uint16_t error;
  };
  // The same file in use gives 86 under DOS 6 but 75 under DOS 2, where only a plain access denied
  // can be seen. The empty name gives 64, the same refusal as in FileExists.
  const std::vector<Case> cases = {
      {"missing", 6, [](auto&) {}, "PASSWORD.SCR", 53},
      {"no directory", 6, [](auto&) {}, "NODIR\\PASSWORD.SCR", 76},
      {"read-only", 6, [](auto& d) { d.AddFile("PASSWORD.SCR", "x", pc::attr::kReadOnly); },
       "PASSWORD.SCR", 75},
      {"directory", 6, [](auto& d) { d.AddDirectory("PASSWORD.SCR"); }, "PASSWORD.SCR", 75},
      {"in use", 6,
       [](auto& d) {
         d.AddFile("PASSWORD.SCR", "x");
         d.SetInUse("PASSWORD.SCR");
       },
       "PASSWORD.SCR", 86},
      {"locked", 3,
       [](auto& d) {
         d.AddFile("PASSWORD.SCR", "x");
         d.SetLocked("PASSWORD.SCR");
       },
       "PASSWORD.SCR", 85},
      {"in use under DOS 2", 2,
       [](auto& d) {
         d.AddFile("PASSWORD.SCR", "x");
         d.SetInUse("PASSWORD.SCR");
       },
       "PASSWORD.SCR", 75},
      {"empty name", 6, [](auto&) {}, "", 64},
  };
  for (const Case& c : cases) {
    Bench bench(WithDos(c.major, 10));
    c.setup(bench.sim.drive());
    std::int16_t handle = 7;
    bench.Run([&](pc::Pc& pc) { OpenForUpdate(pc, bench.files, c.name, handle); });
    EXPECT_EQ(handle, kNoHandle) << c.what;
    EXPECT_EQ(bench.files.error_number, c.error) << c.what;
    // Function 59h came with DOS 3, so an operation must not call it on an older version.
    if (c.major < 3) {
      EXPECT_EQ(bench.sim.drive().CallCount(kExtendedError), 0) << c.what;
    }
  }
}

TEST(OpenForUpdate, OpensForReadingAndWritingAndOpenForReadingTakesReadOnlyFiles) {
  Bench bench;
  bench.sim.drive().AddFile("RW.DAT", "x");
  bench.sim.drive().AddFile("RO.DAT", "x", pc::attr::kReadOnly);
  // Each variable starts at a value its check would reject, so a call that wrote nothing is
  // noticed.
  std::int16_t update = kNoHandle, update_ro = 0, reading_ro = kNoHandle;
  std::uint16_t update_error = 1, reading_error = 1;
  bench.Run([&](pc::Pc& pc) {
    OpenForUpdate(pc, bench.files, "rw.dat", update);
    update_error = bench.files.error_number;
    OpenForUpdate(pc, bench.files, "ro.dat", update_ro);
    OpenForReading(pc, bench.files, "ro.dat", reading_ro);
    reading_error = bench.files.error_number;
  });
  // DOS gives a program handles 0 to 4 already open, so the first file it opens gets 5 or higher.
  EXPECT_GE(update, 5);
  EXPECT_EQ(update_error, 0);
  EXPECT_EQ(update_ro, kNoHandle);
  EXPECT_GE(reading_ro, 5);
  // Nothing is closed in between, so two files open at once must have different handles.
  EXPECT_NE(reading_ro, update);
  EXPECT_EQ(reading_error, 0);
}

// --- FileLength, ReadBlock, CloseFile --------------------------------------------------------

TEST(FileLength, AnswersTheLengthAndLeavesThePositionWhereItWas) {
  Bench bench;
  bench.sim.drive().AddFile("DATA.BIN", "ABCDEFGHIJ");
  bench.sim.drive().AddFile("EMPTY.BIN", "");
  std::int32_t length = 0, empty_length = -1;
  std::uint16_t empty_error = 1;
  std::array<std::uint8_t, 3> first{}, second{};
  bench.Run([&](pc::Pc& pc) {
    std::int16_t handle = kNoHandle, empty = kNoHandle;
    OpenForUpdate(pc, bench.files, "DATA.BIN", handle);
    // Moves the position to 3, so that a length call that went back to the start or stayed at the
    // end would show in the second read.
    ReadBlock(pc, bench.files, handle, first);
    length = FileLength(pc, bench.files, handle);
    ReadBlock(pc, bench.files, handle, second);
    OpenForUpdate(pc, bench.files, "EMPTY.BIN", empty);
    empty_length = FileLength(pc, bench.files, empty);
    empty_error = bench.files.error_number;
  });
  EXPECT_EQ(length, 10);
  EXPECT_EQ(std::string(first.begin(), first.end()), "ABC");
  EXPECT_EQ(std::string(second.begin(), second.end()), "DEF");
  // An empty file has length 0 without an error; a failure is told apart by -1.
  EXPECT_EQ(empty_length, 0);
  EXPECT_EQ(empty_error, 0);
}

TEST(FileLength, StepsAfterAFailedMoveAreNotMade) {
  for (int failing = 0; failing < 3; ++failing) {
    Bench bench;
    bench.sim.drive().AddFile("DATA.BIN", "ABCDEFGHIJ");
    // The first `failing` moves go through and the next one meets the error. With failing = 1 the
    // log holds two moves and the third is never made.
    bench.sim.drive().InjectError(kSeek, pc::dos_error::kSeekError,
                                  pc::FaultScope{failing, 1, "", std::nullopt});
    std::int32_t length = 0;
    bench.Run([&](pc::Pc& pc) {
      std::int16_t handle = kNoHandle;
      OpenForUpdate(pc, bench.files, "DATA.BIN", handle);
      length = FileLength(pc, bench.files, handle);
    });
    EXPECT_EQ(length, -1) << failing;
    EXPECT_EQ(bench.files.error_number, 81) << failing;
    EXPECT_EQ(bench.sim.drive().CallCount(kSeek), failing + 1) << failing;
  }
}

TEST(ReadBlock, EmptyBufferIsRefusedWithoutARead) {
  Bench bench;
  bench.sim.drive().AddFile("DATA.BIN", "ABCDEFGHIJ");
  bench.Run([&](pc::Pc& pc) {
    std::int16_t handle = kNoHandle;
    OpenForUpdate(pc, bench.files, "DATA.BIN", handle);
    // A buffer of no bytes is refused by the layer itself with 83, before any call to DOS.
    ReadBlock(pc, bench.files, handle, std::span<std::uint8_t>());
  });
  EXPECT_EQ(bench.files.error_number, 83);
  EXPECT_EQ(bench.sim.drive().CallCount(kRead), 0);
}

TEST(ReadBlock, ShortReadFillsTheFrontAndKeepsTheRest) {
  Bench bench;
  bench.sim.drive().AddFile("DATA.BIN", "ABCDEFGHIJ");
  std::array<std::uint8_t, 6> head{};
  std::array<std::uint8_t, 10> tail{};
  // The filler shows which bytes a short read leaves alone.
  tail.fill('-');
  std::uint16_t head_error = 1;
  bench.Run([&](pc::Pc& pc) {
    std::int16_t handle = kNoHandle;
    OpenForUpdate(pc, bench.files, "DATA.BIN", handle);
    ReadBlock(pc, bench.files, handle, head);
    head_error = bench.files.error_number;
    // Only four of the ten bytes are left after the first read, so GHIJ goes to the front, six
    // dashes stay, and the error is 62, read past the end.
    ReadBlock(pc, bench.files, handle, tail);
  });
  EXPECT_EQ(head_error, 0);
  EXPECT_EQ(std::string(head.begin(), head.end()), "ABCDEF");
  EXPECT_EQ(std::string(tail.begin(), tail.end()), "GHIJ------");
  EXPECT_EQ(bench.files.error_number, 62);
}

TEST(ReadBlock, AnyHandleIsPassedToDos) {
  Bench bench;
  std::array<std::uint8_t, 4> buffer{};
  // No file was opened, so 19 is no open handle. The layer does not check it: the call reaches
  // DOS, whose invalid-handle error becomes 52.
  bench.Run([&](pc::Pc& pc) { ReadBlock(pc, bench.files, 19, buffer); });
  EXPECT_EQ(bench.sim.drive().CallCount(kRead), 1);
  EXPECT_EQ(bench.files.error_number, 52);
}

TEST(CloseFile, StandardHandlesAreRefusedAndStayOpen) {
  // These are the handles DOS opens for every program. The refusal gives the same 52 as an invalid
  // handle, so only the call count shows that DOS was not asked.
  for (std::int16_t handle = 0; handle <= 4; ++handle) {
    Bench bench;
    bench.Run([&](pc::Pc& pc) { CloseFile(pc, bench.files, handle); });
    EXPECT_EQ(bench.files.error_number, 52) << handle;
    EXPECT_EQ(bench.sim.drive().CallCount(kClose), 0) << handle;
  }
}

TEST(CloseFile, ClosesAFileAndPassesNoHandleToDos) {
  Bench bench;
  bench.sim.drive().AddFile("DATA.BIN", "x");
  int open_before = -1, open_after = -1;
  std::uint16_t close_error = 1;
  bench.Run([&](pc::Pc& pc) {
    std::int16_t handle = kNoHandle;
    OpenForUpdate(pc, bench.files, "DATA.BIN", handle);
    open_before = bench.sim.OpenFiles();
    CloseFile(pc, bench.files, handle);
    close_error = bench.files.error_number;
    open_after = bench.sim.OpenFiles();
    // kNoHandle is what a failed open leaves behind. Closing it does no harm to other files but
    // replaces the error state with 52.
    CloseFile(pc, bench.files, kNoHandle);
  });
  EXPECT_EQ(open_before, 1);
  EXPECT_EQ(close_error, 0);
  EXPECT_EQ(open_after, 0);
  // -1 is not among the refused handles: DOS answers it as an invalid handle.
  EXPECT_EQ(bench.sim.drive().CallCount(kClose), 2);
  EXPECT_EQ(bench.files.error_number, 52);
}

// --- the error state -------------------------------------------------------------------------

TEST(FileErrorOccurred, DescribesTheLastFileOperationOnly) {
  Bench bench;
  bench.sim.drive().AddFile("TALVSET.EXE", "x");
  std::int16_t after_failure = 0, after_others = 0, after_success = -2;
  bench.Run([&](pc::Pc& pc) {
    // The name is one byte too long, which sets error 64 without any search.
    FileExists(pc, bench.files, std::string(65, 'A'));
    after_failure = FileErrorOccurred(bench.files);
    // Neither the scrambler nor the keyboard flush touches the error state, nor does asking.
    std::array<std::uint8_t, 3> text{1, 2, 3};
    const std::array<std::uint8_t, 1> key{9};
    XorScramble(text, key);
    rt::Runtime rt(pc);
    FlushKeyboard(rt);
    FileErrorOccurred(bench.files);
    after_others = FileErrorOccurred(bench.files);
    // A successful operation sets the error number back to 0, so a caller must ask after each
    // operation and before the next.
    FileExists(pc, bench.files, "TALVSET.EXE");
    after_success = FileErrorOccurred(bench.files);
  });
  EXPECT_EQ(after_failure, -1);
  EXPECT_EQ(after_others, -1);
  EXPECT_EQ(after_success, 0);
}

}  // namespace
}  // namespace talv
