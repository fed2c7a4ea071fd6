/*
 * Prepares the programs and the password file for a DOS run and judges what the run leaves behind.
 * For the stack, the bounds come from the program's file header and go into a STACKUSE command;
 * the run writes STACK.TXT, which is then parsed and held against a limit. The screen searches
 * work on decoded text, one byte to a column.
 */
#include "tests/support/dos/dos_installation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

#include "common/password_file.h"
#include "key_settings.h"
#include "pc/sim/sim_pc.h"
#include "tests/support/dos/run_helpers.h"
#include "tests/support/password_line.h"
#include "tests/support/scrambled.h"

namespace dosbox {

// Names are compared whole and without an extension; CALIBRAT and STACKUSE are there whatever is
// left out.
std::vector<std::filesystem::path> Installation(const std::vector<std::string>& without) {
  std::vector<std::filesystem::path> programs = {DosProgram("CALIBRAT"), DosProgram("STACKUSE")};
  for (const char* name : {"TALVGATE", "TALVSET", "KLAMPO"}) {
    if (std::find(without.begin(), without.end(), name) == without.end()) {
      programs.push_back(DosProgram(name));
    }
  }
  return programs;
}

std::string PasswordFile(const std::string& password) {
  return talv::testing::Scrambled(talv::testing::PasswordLine(password));
}

std::optional<std::string> StoredPassword(const std::string& file) {
  pc::SimPc sim;
  sim.drive().AddFile("PASSWORD.SCR", file);
  // Declared outside the lambda because the result is looked at after DosTerminate has ended the
  // simulated program.
  talv::PasswordFileResult read;
  sim.Run([&read](pc::Pc& pc) {
    talv::FileLayer files;
    read = talv::ReadPasswordFile(pc, files, "PASSWORD.SCR", talv::kPasswordKeyText);
    pc.DosTerminate(0);
  });
  if (read.failure != talv::PasswordFileFailure::kNone) return std::nullopt;
  return std::string(read.stored.password.view());
}

std::string StackUseArguments(const std::string& program) {
  // The stack's top is the SP of the MZ header.
  std::ifstream in(DosProgram(program), std::ios::binary);
  std::array<unsigned char, 18> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  // SP is the little-endian word at offset 16, the last two of the 18 bytes read: 00 20 gives
  // 0x2000. With a stack of 0x800 bytes the arguments would be "1800 2000".
  const int top = header[16] | header[17] << 8;
  char arguments[24];
  std::snprintf(arguments, sizeof(arguments), "%X %X", top - kSystemStack, top);
  return arguments;
}

std::string StackUseCommand(const std::string& program) {
  return "STACKUSE " + StackUseArguments(program) + " > STACK.TXT";
}

std::optional<int> StackUsed(const EmulatorRun& run) {
  const auto text = DriveFile(run, "STACK.TXT");
  // The redirection creates the file even if STACKUSE prints nothing, so an empty one counts as
  // not measured.
  if (!text || text->empty()) return std::nullopt;
  return std::stoi(*text);
}

void ExpectStackToSpare(const EmulatorRun& run, const std::string& program) {
  ExpectStackToSpare(StackUsed(run), program);
}

void ExpectStackToSpare(std::optional<int> used, const std::string& program) {
  // ASSERT_TRUE returns from this function when there is no measure, so the lines below can
  // dereference it.
  ASSERT_TRUE(used) << "the stack of " << program << " was not measured";
  std::cout << program << ": " << *used << " of " << kSystemStack << " bytes of stack used\n";
  EXPECT_GT(*used, 0);
  // For a stack of 4096 bytes the limit is 3072.
  EXPECT_LE(*used, kSystemStack * 3 / 4) << program;
}

std::optional<std::pair<int, int>> Find(const TextScreen& screen, std::string_view text) {
  for (int row = 0; row < TextScreen::kRows; ++row) {
    const std::size_t at = screen.Text(row).find(text);
    if (at != std::string::npos) return std::pair{row, static_cast<int>(at)};
  }
  return std::nullopt;
}

std::optional<std::pair<int, int>> LockBox(const TextScreen& screen, const GlyphTable& glyphs) {
  constexpr int kWidth = 33;
  const std::string top = "\xC9" + std::string(kWidth - 2, '\xCD') + "\xBB";
  const std::string locked = "\xBA    This System is  LOCKED!    \xBA";
  const std::string bottom = "\xC8" + std::string(kWidth - 2, '\xCD') + "\xBC";
  constexpr std::uint8_t kYellowOnBlack = 0x0E;
  for (int row = 0; row + 4 < TextScreen::kRows; ++row) {
    const std::size_t column = screen.Text(row).find(top);
    if (column == std::string::npos) continue;
    const int left = static_cast<int>(column);
    // Only the rows at offsets 0, 1 and 4 are compared as text; the two between may hold anything,
    // but their colours are checked below.
    if (screen.Text(row + 1, left, kWidth) != locked ||
        screen.Text(row + 4, left, kWidth) != bottom) {
      continue;
    }
    bool yellow = true;
    for (int r = row; r <= row + 4; ++r) {
      for (int c = left; c < left + kWidth; ++c) {
        // The wanted cell takes its character from the screen itself, so a mismatch here is one of
        // colour. A box in other colours does not end the search, which goes on with the next row.
        const Cell want{screen.at(r, c).character, kYellowOnBlack};
        yellow = yellow && screen.at(r, c) == glyphs.Canonical(want);
      }
    }
    if (yellow) return std::pair{row, left};
  }
  return std::nullopt;
}

}  // namespace dosbox
