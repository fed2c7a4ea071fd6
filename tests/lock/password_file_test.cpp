/*
 * Checks how ReadPasswordFile turns a scrambled file into a stored password, or into a failure
 * with an error number. ReadOn lets a case prepare the simulated drive, mostly through Install,
 * and then does the read on the simulated PC. The tests look at the result and also at the drive's
 * own records, such as the calls made and the bytes read. Each case has a fresh Read, so faults
 * and counts do not carry over to the next.
 */
#include "lock/password_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/password_scrambler.h"
#include "installation.h"
#include "key_settings.h"
#include "pc/sim/sim_pc.h"

namespace talv {
namespace {

using testing::Install;
using testing::PasswordLine;
using testing::Scrambled;

// Keeps the machine together with the result, so that a test can still ask the drive for its
// counts and content after the run.
struct Read {
  PasswordFileResult result;
  pc::SimPc sim;
  pc::RunResult run;
};

// Reads PASSWORD.SCR as the lock program does, on a machine prepared by the setup.
void ReadOn(Read& read, const std::function<void(pc::MemoryDrive&)>& setup) {
  // The files and faults have to be in place before the run starts, as the read is all that the
  // run does.
  setup(read.sim.drive());
  FileLayer files;
  read.run = read.sim.Run([&](pc::Pc& pc) {
    read.result = ReadPasswordFile(pc, files, "PASSWORD.SCR", kPasswordKeyText);
  });
  EXPECT_EQ(read.run.kind, pc::RunResult::Kind::kExited);
  EXPECT_FALSE(read.sim.CriticalPromptShown());
  // The file is opened and closed within the read.
  EXPECT_EQ(read.sim.OpenFiles(), 0);
}

std::string Password(const Read& read) {
  return std::string(read.result.stored.password.view());
}

// Whole files of every size class, with the password running across the chunk boundaries.
TEST(ReadPasswordFile, UnscramblesFilesOfEverySize) {
  struct Case {
    std::string clear;
    std::string password;
  };
  const std::string long_password(4600, 'k');
  std::string varied;
  // The letters cycle so that a chunk lost or out of place would show, which a run of one letter
  // could hide.
  for (int i = 0; i < 8900; ++i) varied.push_back(static_cast<char>('a' + i % 26));
  const std::vector<Case> cases = {
      {"\"ab\"", "ab"},                                                // 4 bytes: one chunk
      {"\"abc\"", "abc"},                                              // 5 bytes
      {PasswordLine("six"), "six"},                                    // 7 bytes
      {PasswordLine("Open Sesame, 42"), "Open Sesame, 42"},            // 19 bytes
      {PasswordLine(std::string(4090, 'p')), std::string(4090, 'p')},  // 4094 bytes
      {PasswordLine(std::string(4092, 'q')), std::string(4092, 'q')},  // 4096: 4092 + 4
      {PasswordLine(long_password) + std::string(4996 - 4604, ' '), long_password},  // 5000
      {PasswordLine(varied), varied},  // 8904: three chunks
      {"plain text, more\r\n", "plain text"},
  };
  for (const Case& c : cases) {
    Read read;
    ReadOn(read, [&](pc::MemoryDrive& d) { Install(d, c.clear); });
    EXPECT_EQ(read.result.failure, PasswordFileFailure::kNone) << c.clear.size();
    EXPECT_EQ(Password(read), c.password) << "file of " << c.clear.size() << " bytes";
    // The flag is the character '1' or '0', not a number or a bool.
    EXPECT_EQ(read.result.stored.present, '1');
  }
}

// An empty field is a read that worked, so there is no failure, only the flag '0'. The first field
// ends at once at the closing quote, at the line end or, after blanks, at the comma; the text on
// the second line is not taken in its place.
TEST(ReadPasswordFile, EmptyPasswordIsNotPresent) {
  for (const std::string clear : {"\"\"\r\n", "\r\n\"not this\"\r\n", "  ,"}) {
    Read read;
    ReadOn(read, [&](pc::MemoryDrive& d) { Install(d, clear); });
    EXPECT_EQ(read.result.failure, PasswordFileFailure::kNone);
    EXPECT_EQ(Password(read), "");
    EXPECT_EQ(read.result.stored.present, '0');
  }
}

// Blanks alone lack even the comma or line end that makes an empty field. The 5000 blanks do not
// fit in one chunk, so the search for a field has to go on into the second.
TEST(ReadPasswordFile, ContentWithoutAFieldFailsAsInputPastEndOfFile) {
  for (const std::string& clear : std::vector<std::string>{"", "      ", std::string(5000, ' ')}) {
    Read read;
    ReadOn(read, [&](pc::MemoryDrive& d) { Install(d, clear); });
    EXPECT_EQ(read.result.failure, PasswordFileFailure::kNoField) << clear.size();
    EXPECT_EQ(read.result.error_number, 62) << clear.size();
  }
}

// A file that cannot be opened for writing is still unscrambled: a file attribute must not
// lock its owner out.
TEST(ReadPasswordFile, ReadOnlyOrInUseFileIsStillUnscrambled) {
  struct Case {
    const char* what;
    std::function<void(pc::MemoryDrive&)> setup;
  };
  const std::vector<Case> cases = {
      {"read-only", [](auto& d) { Install(d, PasswordLine("guarded"), pc::attr::kReadOnly); }},
      {"read-only, hidden and system",
       [](auto& d) {
         Install(d, PasswordLine("guarded"),
                 pc::attr::kReadOnly | pc::attr::kHidden | pc::attr::kSystem);
       }},
      {"refused for writing",
       [](auto& d) {
         Install(d, PasswordLine("guarded"));
         d.InjectError(0x3D, pc::dos_error::kAccessDenied, pc::FaultScope{0, 1, "", {}});
       }},
  };
  for (const Case& c : cases) {
    Read read;
    ReadOn(read, c.setup);
    EXPECT_EQ(read.result.failure, PasswordFileFailure::kNone) << c.what;
    EXPECT_EQ(Password(read), "guarded") << c.what;
    // 3Dh is the DOS call that opens a file. Two calls are expected: the one for writing is
    // refused, and the one after it succeeds.
    EXPECT_EQ(read.sim.drive().CallCount(0x3D), 2) << c.what;
  }
}

TEST(ReadPasswordFile, FileThatCannotBeOpenedAtAllIsNamed) {
  struct Case {
    const char* what;
    std::function<void(pc::MemoryDrive&)> setup;
    // The failure is kCannotOpen in all three cases, so only this number tells a missing file (53)
    // from one in use (86) or a drive that is not ready (71).
    std::uint16_t error;
  };
  const std::vector<Case> cases = {
      {"gone",
       [](auto& d) {
         Install(d, PasswordLine("x"));
         d.Remove("PASSWORD.SCR");
       },
       53},
      {"in use even for reading",
       [](auto& d) {
         Install(d, PasswordLine("x"));
         d.SetInUse("PASSWORD.SCR");
       },
       86},
      {"drive not ready",
       [](auto& d) {
         Install(d, PasswordLine("x"));
         // DOS would normally answer a critical error with a prompt on the screen; ReadOn checks
         // that none was shown.
         d.InjectCritical(0x3D, pc::critical_error::kDriveNotReady);
       },
       71},
  };
  for (const Case& c : cases) {
    Read read;
    ReadOn(read, c.setup);
    EXPECT_EQ(read.result.failure, PasswordFileFailure::kCannotOpen) << c.what;
    EXPECT_EQ(read.result.error_number, c.error) << c.what;
    // An empty password leaves '0' as well, so the failure has to be looked at to tell the two
    // apart.
    EXPECT_EQ(read.result.stored.present, '0') << c.what;
  }
}

// Never a password that was not read whole: any failure after the open is a failure of the
// read, however much of the field had come.
TEST(ReadPasswordFile, FailingReadAfterTheOpenIsAFailure) {
  // The line is 6004 bytes long and takes two chunks, so a fault after the first read strikes when
  // part of the password has already come.
  const std::string clear = PasswordLine(std::string(6000, 'z'));
  struct Case {
    const char* what;
    std::function<void(pc::MemoryDrive&)> fault;
    std::uint16_t error;
  };
  // In the last two cases DOS reports no error. The file gives only 5000 of its 6004 bytes, or
  // shrinks to 4100 after the first read, so the data ends before the expected length and the
  // result is 62.
  const std::vector<Case> cases = {
      {"length", [](auto& d) { d.InjectError(0x42, pc::dos_error::kInvalidHandle); }, 52},
      {"first chunk", [](auto& d) { d.InjectError(0x3F, pc::dos_error::kAccessDenied); }, 75},
      {"second chunk",
       [](auto& d) {
         d.InjectError(0x3F, 30, pc::FaultScope{1, -1, "", {}});
       },
       85},
      {"disk fails",
       [](auto& d) {
         d.InjectCritical(0x3F, pc::critical_error::kGeneralFailure, pc::FaultScope{1, -1, "", {}},
                          31);
       },
       57},
      {"file ends early", [](auto& d) { d.SetReadableLength("PASSWORD.SCR", 5000); }, 62},
      {"file shrinks", [](auto& d) { d.ShrinkAfterReads("PASSWORD.SCR", 1, 4100); }, 62},
  };
  for (const Case& c : cases) {
    Read read;
    ReadOn(read, [&](pc::MemoryDrive& d) {
      Install(d, clear);
      c.fault(d);
    });
    EXPECT_EQ(read.result.failure, PasswordFileFailure::kReadFailed) << c.what;
    EXPECT_EQ(read.result.error_number, c.error) << c.what;
    // The part of the password that had already come must be gone too.
    EXPECT_TRUE(read.result.stored.password.empty()) << c.what;
  }
}

TEST(ReadPasswordFile, NeverWritesTheFile) {
  Read read;
  const std::string scrambled = Scrambled(PasswordLine("untouched"));
  ReadOn(read, [&](pc::MemoryDrive& d) { Install(d, PasswordLine("untouched")); });
  EXPECT_EQ(read.sim.drive().Content("PASSWORD.SCR"), scrambled);
  EXPECT_EQ(read.sim.drive().Stamp("PASSWORD.SCR"), testing::kPasswordStamp);
  EXPECT_EQ(read.sim.drive().Attributes("PASSWORD.SCR"), pc::attr::kArchive);
  // These DOS calls create, write, delete, rename or commit a file, or get and set its attributes.
  // As 43h is among them, the read may not even ask for the attributes.
  for (int writing : {0x3C, 0x40, 0x41, 0x43, 0x56, 0x68}) {
    EXPECT_EQ(read.sim.drive().CallCount(static_cast<std::uint8_t>(writing)), 0) << writing;
  }
}

// The scrambled bytes of a generated file: the clear line, then filler up to its size.
pc::MemoryDrive::Generator GeneratedPasswordFile(std::string clear, std::uint32_t size) {
  const EffectiveKey key = DeriveEffectiveKey(kPasswordKeyText);
  const std::uint32_t chunk = ChunkLength(size, key.size());
  // Works out bytes on demand, so a file of 64 MiB need not be held in memory. The captures are
  // copies because the drive calls this after the function has returned.
  return [key, chunk, clear](std::uint32_t offset, std::span<std::uint8_t> into) {
    for (std::size_t i = 0; i < into.size(); ++i) {
      const std::uint32_t at = offset + static_cast<std::uint32_t>(i);
      const auto byte = at < clear.size() ? std::uint8_t(clear[at]) : std::uint8_t{'.'};
      // The key starts anew with each chunk: with chunks of 4094 bytes and a key of 6, byte 4094
      // takes key byte 0, where a key running on would give 4094 % 6 = 2.
      into[i] = static_cast<std::uint8_t>(byte ^ key.bytes()[(at % chunk) % key.size()]);
    }
  };
}

TEST(ReadPasswordFile, StopsReadingOnceTheFirstFieldIsComplete) {
  struct Case {
    std::uint32_t size;
    std::string clear;
    // Reading goes by whole chunks, so even a field of a few bytes costs a full one.
    std::uint64_t bytes_read;
  };
  const std::uint32_t k64MiB = 64U << 20;
  const std::vector<Case> cases = {
      // 64 MiB = 6 * 11184810 + 4: one chunk of 4092 bytes holds the field.
      {k64MiB, PasswordLine("short"), 4092},
      {k64MiB, "short,", 4092},
      // A field that runs into the second chunk takes that chunk too.
      {k64MiB, PasswordLine(std::string(5000, 'y')), 2 * 4092},
      {5000, PasswordLine("short"), 4094},
  };
  for (const Case& c : cases) {
    Read read;
    ReadOn(read, [&](pc::MemoryDrive& d) {
      // Puts the two programs in place; the generated file then stands in for the empty
      // PASSWORD.SCR.
      Install(d, "");
      d.AddGeneratedFile("PASSWORD.SCR", c.size, GeneratedPasswordFile(c.clear, c.size));
    });
    EXPECT_EQ(read.result.failure, PasswordFileFailure::kNone);
    EXPECT_EQ(read.result.stored.present, '1');
    EXPECT_EQ(read.sim.drive().BytesRead("PASSWORD.SCR"), c.bytes_read) << c.size;
  }
}

}  // namespace
}  // namespace talv
