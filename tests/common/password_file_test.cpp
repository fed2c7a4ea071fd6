#include "common/password_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/first_field.h"
#include "common/password_scrambler.h"
#include "key_settings.h"
#include "pc/sim/sim_pc.h"
#include "tests/support/lock_installation.h"

namespace talv {
namespace {

using testing::Install;
using testing::PasswordLine;
using testing::Scrambled;

struct Read {
  PasswordFileResult result;
  pc::SimPc sim;
  pc::RunResult run;
};

// Reads PASSWORD.SCR as the lock program does, on a machine prepared by the setup.
void ReadOn(Read& read, const std::function<void(pc::MemoryDrive&)>& setup) {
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

// Whole files of every size class. Spaces before the field are unscrambled too (a wrong key
// turns them into the start of the field), so they carry it across the chunk boundaries.
TEST(ReadPasswordFile, UnscramblesFilesOfEverySize) {
  struct Case {
    std::string clear;
    std::string password;
  };
  const std::string longest(kMaxStoredPassword, 'k');
  std::string varied;
  for (std::size_t i = 0; i < kMaxStoredPassword; ++i) {
    varied.push_back(static_cast<char>('a' + i % 26));
  }
  const auto spaces = [](std::size_t n) { return std::string(n, ' '); };
  const std::vector<Case> cases = {
      {"\"ab\"", "ab"},                                      // 4 bytes: one chunk
      {"\"abc\"", "abc"},                                    // 5 bytes
      {PasswordLine("six"), "six"},                          // 7 bytes
      {PasswordLine("Open Sesame, 42"), "Open Sesame, 42"},  // 19 bytes
      {PasswordLine(std::string(4090, 'p').substr(0, 255)) + spaces(4094 - 259),
       std::string(255, 'p')},                                                      // 4094 bytes
      {spaces(3892) + PasswordLine(std::string(200, 'q')), std::string(200, 'q')},  // 4092 + 4
      // 5000 bytes: chunks of 4094 and 906, the key restarting inside the password.
      {spaces(4000) + PasswordLine(longest) + spaces(5000 - 4000 - 259), longest},
      // 8904 bytes: three chunks, the field across the second boundary.
      {spaces(8100) + PasswordLine(varied) + spaces(8904 - 8100 - 259), varied},
      {"plain text, more\r\n", "plain text"},
  };
  for (const Case& c : cases) {
    Read read;
    ReadOn(read, [&](pc::MemoryDrive& d) { Install(d, c.clear); });
    EXPECT_EQ(read.result.failure, PasswordFileFailure::kNone) << c.clear.size();
    EXPECT_EQ(Password(read), c.password) << "file of " << c.clear.size() << " bytes";
    EXPECT_EQ(read.result.stored.present, '1');
  }
}

// The longest password is taken; a field one byte longer is refused without reading on, however
// long the file. Trailing spaces of an unquoted field never count towards the bound.
TEST(ReadPasswordFile, RefusesAFieldLongerThanAnyPassword) {
  struct Case {
    const char* what;
    std::string clear;
    PasswordFileFailure failure;
  };
  const std::string longest(kMaxStoredPassword, 'L');
  const std::vector<Case> cases = {
      {"longest quoted", PasswordLine(longest), PasswordFileFailure::kNone},
      {"longest unquoted, spaces after", longest + std::string(300, ' ') + "\r\n",
       PasswordFileFailure::kNone},
      {"one byte more, quoted", PasswordLine(longest + "L"), PasswordFileFailure::kTooLong},
      {"one byte more, unquoted", longest + "L\r\n", PasswordFileFailure::kTooLong},
      {"quote never closed", std::string(1, '"').append(3000, 'x'), PasswordFileFailure::kTooLong},
  };
  for (const Case& c : cases) {
    Read read;
    ReadOn(read, [&](pc::MemoryDrive& d) { Install(d, c.clear); });
    EXPECT_EQ(read.result.failure, c.failure) << c.what;
    if (c.failure == PasswordFileFailure::kTooLong) {
      EXPECT_EQ(read.result.error_number, 15) << c.what;
      EXPECT_EQ(read.result.stored.present, '0') << c.what;
    } else {
      EXPECT_EQ(Password(read), longest) << c.what;
    }
  }
}

TEST(ReadPasswordFile, EmptyPasswordIsNotPresent) {
  for (const std::string clear : {"\"\"\r\n", "\r\n\"not this\"\r\n", "  ,"}) {
    Read read;
    ReadOn(read, [&](pc::MemoryDrive& d) { Install(d, clear); });
    EXPECT_EQ(read.result.failure, PasswordFileFailure::kNone);
    EXPECT_EQ(Password(read), "");
    EXPECT_EQ(read.result.stored.present, '0');
  }
}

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
    EXPECT_EQ(read.sim.drive().CallCount(0x3D), 2) << c.what;
  }
}

TEST(ReadPasswordFile, FileThatCannotBeOpenedAtAllIsNamed) {
  struct Case {
    const char* what;
    std::function<void(pc::MemoryDrive&)> setup;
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
         d.InjectCritical(0x3D, pc::critical_error::kDriveNotReady);
       },
       71},
  };
  for (const Case& c : cases) {
    Read read;
    ReadOn(read, c.setup);
    EXPECT_EQ(read.result.failure, PasswordFileFailure::kCannotOpen) << c.what;
    EXPECT_EQ(read.result.error_number, c.error) << c.what;
    EXPECT_EQ(read.result.stored.present, '0') << c.what;
  }
}

// Never a password that was not read whole: any failure after the open is a failure of the
// read, however much of the field had come.
TEST(ReadPasswordFile, FailingReadAfterTheOpenIsAFailure) {
  // The field lies in the second chunk, so that every read of it meets the fault.
  const std::string clear = std::string(4500, ' ') + PasswordLine("z") + std::string(1500, ' ');
  struct Case {
    const char* what;
    std::function<void(pc::MemoryDrive&)> fault;
    std::uint16_t error;
  };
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
  for (int writing : {0x3C, 0x40, 0x41, 0x43, 0x56, 0x68}) {
    EXPECT_EQ(read.sim.drive().CallCount(static_cast<std::uint8_t>(writing)), 0) << writing;
  }
}

// The scrambled bytes of a generated file: the clear line, then filler up to its size.
pc::MemoryDrive::Generator GeneratedPasswordFile(const std::string& clear, std::uint32_t size) {
  const EffectiveKey key = DeriveEffectiveKey(kPasswordKeyText);
  const std::uint32_t chunk = ChunkLength(size, key.size());
  return [key, chunk, clear](std::uint32_t offset, std::span<std::uint8_t> into) {
    for (std::size_t i = 0; i < into.size(); ++i) {
      const std::uint32_t at = offset + static_cast<std::uint32_t>(i);
      const auto byte = at < clear.size() ? std::uint8_t(clear[at]) : std::uint8_t{'.'};
      into[i] = static_cast<std::uint8_t>(byte ^ key.bytes()[(at % chunk) % key.size()]);
    }
  };
}

TEST(ReadPasswordFile, StopsReadingOnceTheFirstFieldIsComplete) {
  struct Case {
    std::uint32_t size;
    std::string clear;  // the rest of the file is dots
    std::uint64_t bytes_read;
    PasswordFileFailure failure = PasswordFileFailure::kNone;
  };
  const std::uint32_t k64MiB = 64U << 20;
  const std::vector<Case> cases = {
      // 64 MiB = 6 * 11184810 + 4: one chunk of 4092 bytes holds the field.
      {k64MiB, PasswordLine("short"), 4092},
      {k64MiB, "short,", 4092},
      // A field that runs into the second chunk takes that chunk too.
      {k64MiB, std::string(4000, ' ') + PasswordLine(std::string(200, 'y')), 2 * 4092},
      {5000, PasswordLine("short"), 4094},
      // A field that never ends stops the read one byte past the longest password.
      {k64MiB, "\"", 4092, PasswordFileFailure::kTooLong},
  };
  for (const Case& c : cases) {
    Read read;
    ReadOn(read, [&](pc::MemoryDrive& d) {
      Install(d, "");
      d.AddGeneratedFile("PASSWORD.SCR", c.size, GeneratedPasswordFile(c.clear, c.size));
    });
    EXPECT_EQ(read.result.failure, c.failure) << c.size;
    EXPECT_EQ(read.result.stored.present, c.failure == PasswordFileFailure::kNone ? '1' : '0');
    EXPECT_EQ(read.sim.drive().BytesRead("PASSWORD.SCR"), c.bytes_read) << c.size;
  }
}

}  // namespace
}  // namespace talv
