// Standard input as DOS gives it: what function 44h tells of each handle, and what function
// 3Fh reads from handle 0 with and without a redirected input.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "pc/sim/sim_pc.h"
#include "tests/support/bios_keys.h"

namespace pc {
namespace {

// Checked under the full mask, so the console case fails on a single differing bit of the word.
constexpr std::uint16_t kConsole = 0x80D3;  // spelt out: the value that programs test for
constexpr std::uint16_t kCharacterDevice = device_info::kCharacterDevice;
// Put into the masks of the devices that are not the console: the expected value leaves these bits
// out, so a case fails if either of them is set.
constexpr std::uint16_t kConsoleBits = device_info::kConsoleInput | device_info::kConsoleOutput;

// The handle that a case asks about, made ready on the machine.
enum class Subject {
  kHandle0,
  kHandle1,
  kHandle3,
  kHandle4,
  kFileRead,
  kFileWritten,
  kCreated,
  kClosed0,
  kNeverOpened,
  kBeyondTable
};

// One handle and the answer expected for it. The test masks only the answer, not info, so info may
// hold no bit outside mask.
struct InfoCase {
  const char* label;
  std::optional<std::string> input;  // the redirected standard input, if any
  Subject subject;
  std::optional<std::uint16_t> info;  // the device information; none: carry with error 6
  std::uint16_t mask = 0xFFFF;        // the bits of info that are checked
};

// GoogleTest finds this by the argument's type and prints the label with a case; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const InfoCase& c, std::ostream* out) {
  *out << c.label;
}

// Turns the subject into a handle number, making the DOS calls that it needs first. DATA.TXT must
// be on the drive and the standard input set before this runs, as some subjects open the one and
// another closes the other.
std::uint16_t Prepare(SimPc& sim, Subject subject) {
  switch (subject) {
    case Subject::kHandle0:
      return 0;
    case Subject::kHandle1:
      return 1;
    case Subject::kHandle3:
      return 3;
    case Subject::kHandle4:
      return 4;
    case Subject::kFileRead:
      return sim.DosOpen("DATA.TXT", 0).ax;
    case Subject::kFileWritten: {
      // Opened for reading and writing, since the write has to succeed. One byte written clears
      // bit 6, "not written", and so the table expects 0x0002 here where the file that was only
      // opened gives 0x0042.
      std::uint16_t handle = sim.DosOpen("DATA.TXT", 2).ax;
      sim.DosWrite(handle, "x", 1);
      return handle;
    }
    case Subject::kCreated:
      // Nothing is written to it, yet the table expects the same 0x0002 as for a written file:
      // creating one counts as a change.
      return sim.DosCreate("NEW.TXT", 0).ax;
    case Subject::kClosed0:
      sim.DosClose(0);
      return 0;
    case Subject::kNeverOpened:
      // Inside a program's usual table of 20 handles, but no call here has opened it.
      return 7;
    case Subject::kBeyondTable:
      // The first number past that table, whose handles run from 0 to 19. It must be refused with
      // the same error as a free handle within it.
      return 20;
  }
  // Reached by no subject listed above; it gives the function a value on the path after the
  // switch.
  return 0xFFFF;
}

class DeviceInfo : public ::testing::TestWithParam<InfoCase> {};

TEST_P(DeviceInfo, TellsDevicesFromFiles) {
  const InfoCase& c = GetParam();
  SimPc sim;
  sim.drive().AddFile("DATA.TXT", "data");
  // Before Prepare, so that the case that closes handle 0 closes the redirected input and not the
  // console.
  if (c.input) sim.SetStandardInput(*c.input);
  std::uint16_t handle = Prepare(sim, c.subject);
  DosResult result = sim.DosDeviceInfo(handle);
  if (!c.info) {
    EXPECT_TRUE(result.failed()) << c.label;
    EXPECT_EQ(result.ax, dos_error::kInvalidHandle) << c.label;
    // The extended error is that of the last failed call, so it is asked for before any other call
    // to DOS. It must agree with the code in ax.
    EXPECT_EQ(sim.DosGetExtendedError().code, dos_error::kInvalidHandle) << c.label;
    return;
  }
  EXPECT_FALSE(result.failed()) << c.label;
  EXPECT_EQ(result.dx & c.mask, *c.info) << c.label << ": dx " << std::hex << result.dx;
}

// The cases are named by their index, as no name generator is given; the label tells them apart in
// the output.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceInfo,
    ::testing::Values(
        InfoCase{"console input", std::nullopt, Subject::kHandle0, kConsole},
        // Standard output goes to the host: a character device, not the console.
        InfoCase{"standard output", std::nullopt, Subject::kHandle1, kCharacterDevice,
                 kCharacterDevice | kConsoleBits},
        // Drive C: (2), not written (bit 6), not a device (bit 7 clear).
        InfoCase{"redirected input", "abc\n", Subject::kHandle0, 0x0042},
        InfoCase{"redirected empty input", "", Subject::kHandle0, 0x0042},
        InfoCase{"AUX", std::nullopt, Subject::kHandle3, kCharacterDevice,
                 kCharacterDevice | kConsoleBits},
        InfoCase{"PRN", "abc\n", Subject::kHandle4, kCharacterDevice,
                 kCharacterDevice | kConsoleBits},
        InfoCase{"file opened for reading", std::nullopt, Subject::kFileRead, 0x0042},
        InfoCase{"file written", std::nullopt, Subject::kFileWritten, 0x0002},
        InfoCase{"file created", std::nullopt, Subject::kCreated, 0x0002},
        InfoCase{"closed standard input", "abc\n", Subject::kClosed0, std::nullopt},
        InfoCase{"handle never opened", std::nullopt, Subject::kNeverOpened, std::nullopt},
        InfoCase{"handle beyond the table", std::nullopt, Subject::kBeyondTable, std::nullopt}));

// Reads from handle 0 once and returns just the bytes delivered, which may be fewer than asked
// for. The count may be at most 64, the size of the buffer.
std::string ReadChunk(Pc& pc, std::uint16_t count) {
  std::array<char, 64> buffer{};
  DosResult result = pc.DosRead(0, buffer.data(), count);
  EXPECT_FALSE(result.failed()) << "error " << result.ax;
  return std::string(buffer.data(), result.ax);
}

// The 16 bytes come as 3, 1 and 12. The first cut falls between the carriage return and the line
// feed, which shows that both arrive as they stand and that the position carries over from call to
// call.
TEST(StandardInput, RedirectedReadsTheContentInPiecesThenNothing) {
  SimPc sim;
  sim.SetStandardInput("pw\r\nsecond line\n");
  EXPECT_EQ(ReadChunk(sim, 3), "pw\r");
  EXPECT_EQ(ReadChunk(sim, 1), "\n");
  EXPECT_EQ(ReadChunk(sim, 64), "second line\n") << "a read stops at the end of the content";
  EXPECT_EQ(ReadChunk(sim, 64), "") << "at its end, as a file at its end";
  EXPECT_EQ(ReadChunk(sim, 64), "");
}

TEST(StandardInput, ConsoleGivesNothingThroughDos) {
  SimPc sim;
  sim.TypeText(0, "typed", 0);
  std::string read;
  std::uint8_t first_key = 0;
  RunResult result = sim.Run([&](Pc& pc) {
    // The read comes before the key is taken: had DOS used up a key, the next one would be 'y' and
    // not 't'.
    read = ReadChunk(pc, 64);
    // The low byte of the key's word is its character. With no key there the result is 0, which
    // fails the comparison below.
    first_key = static_cast<std::uint8_t>(testing::TakeKey(pc).value_or(0));
    pc.DosTerminate(0);
  });
  EXPECT_EQ(result.kind, RunResult::Kind::kExited);
  EXPECT_EQ(read, "");
  EXPECT_EQ(first_key, 't') << "the keys stay the BIOS's";
}

// The handle is open, so the refusal is "access denied" and not "invalid handle".
TEST(StandardInput, RedirectedIsOpenForReadingOnly) {
  SimPc sim;
  sim.SetStandardInput("abc");
  DosResult written = sim.DosWrite(0, "x", 1);
  EXPECT_TRUE(written.failed());
  EXPECT_EQ(written.ax, dos_error::kAccessDenied);
  EXPECT_EQ(ReadChunk(sim, 8), "abc") << "the failed write took nothing from the input";
}

TEST(StandardOutput, HandlesOneAndTwoReachTheHostAndOnlyTakeWrites) {
  SimPc sim;
  DosResult out = sim.DosWrite(1, "to out\n", 7);
  DosResult err = sim.DosWrite(2, "to err", 6);
  EXPECT_FALSE(out.failed());
  EXPECT_EQ(out.ax, 7);
  EXPECT_FALSE(err.failed());
  EXPECT_EQ(sim.StandardOutputText(), "to out\n");
  EXPECT_EQ(sim.StandardErrorText(), "to err");
  char byte = 0;
  DosResult read = sim.DosRead(1, &byte, 1);
  EXPECT_TRUE(read.failed());
  EXPECT_EQ(read.ax, dos_error::kAccessDenied);
}

TEST(StandardInput, ProgramReadsItDuringRun) {
  SimPc sim;
  sim.SetStandardInput("42");
  RunResult result = sim.Run([](Pc& pc) {
    DosResult info = pc.DosDeviceInfo(0);
    std::string text = ReadChunk(pc, 8);
    // Bit 7 clear means a file, the test that a program makes to learn whether its input is
    // redirected.
    bool file = !info.failed() && (info.dx & 0x80) == 0;
    // Both findings travel in the exit code: 42 only if handle 0 is a file and its text was read,
    // otherwise 1.
    pc.DosTerminate(file && text == "42" ? 42 : 1);
  });
  EXPECT_EQ(result.kind, RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 42);
}

TEST(StandardInput, CallsAppearInTheDriveLog) {
  SimPc sim;
  sim.SetStandardInput("x");
  sim.DosDeviceInfo(0);
  ReadChunk(sim, 1);
  const auto& calls = sim.drive().Calls();
  // Exactly two entries: setting the standard input is the test's doing and no DOS call. The
  // assertion also guards the indexing below.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].function, 0x44);
  EXPECT_EQ(calls[0].handle, 0);
  EXPECT_EQ(calls[1].function, 0x3F);
  EXPECT_EQ(calls[1].handle, 0);
}

}  // namespace
}  // namespace pc
