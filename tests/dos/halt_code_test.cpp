// The lock-out's end, as the DOS programs hold it: cli; jmp $. Inside DosPc the unqualified
// name HaltForever is Pc's own, which calls Halt again, and a halt that recursed until its
// stack ran over the program looked the same on the screen: only the code tells them apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The address in its segment that the program's link map gives the symbol.
std::optional<std::uint32_t> MapAddress(const fs::path& map, const std::string& symbol) {
  std::ifstream in(map);
  const std::regex line("^\\s+0x([0-9a-f]+)\\s+" +
                        std::regex_replace(symbol, std::regex("[():]"), "\\$&") + "\\s*$");
  std::smatch match;
  for (std::string text; std::getline(in, text);) {
    if (std::regex_match(text, match, line)) {
      return static_cast<std::uint32_t>(std::stoul(match[1], nullptr, 16));
    }
  }
  return std::nullopt;
}

TEST(HaltCodeTest, EveryProgramsHaltIsCliAndAJumpToItself) {
  for (const char* name : {"TALVGATE", "TALVBOOT", "TALVSET", "KLAMPO", "TALVSHOW", "DOSPC"}) {
    SCOPED_TRACE(name);
    const fs::path dir = fs::path(TALV_DOS_DIR);
    const auto at = MapAddress(dir / name / (std::string(name) + ".map"), "pc::dos::DosPc::Halt()");
    if (!at) {
      // Only a program that never halts may leave it out; TALVGATE halts at its lock-out,
      // TALVBOOT when the boot gives no shell.
      EXPECT_STRNE(name, "TALVGATE") << "no DosPc::Halt in its link map";
      EXPECT_STRNE(name, "TALVBOOT") << "no DosPc::Halt in its link map";
      continue;
    }
    std::ifstream in(dir / (std::string(name) + ".EXE"), std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GE(file.size(), 32u);
    // The load image follows the header, whose size in paragraphs is the header's fifth word.
    const std::size_t image = 16u * static_cast<std::size_t>(file[8] | file[9] << 8);
    ASSERT_LE(image + *at + 3, file.size());
    EXPECT_EQ(file[image + *at], 0xFA) << "no cli";
    EXPECT_EQ(file[image + *at + 1], 0xEB) << "no short jump";
    EXPECT_EQ(file[image + *at + 2], 0xFE) << "the jump does not go to itself";
  }
}

}  // namespace
