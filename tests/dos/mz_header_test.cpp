// Every DOS program that the build makes has an MZ header that DOS, and a program of ours that
// reads it to work out the memory another one needs, can trust: the file's size, no
// relocations, entry and stack inside the program's one segment, and a minimum allocation that
// covers the BSS and the stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "pc/emulated/program_file.h"

namespace {

namespace fs = std::filesystem;

struct MzHeader {
  std::uint16_t signature, last_page_bytes, pages, relocations, header_paragraphs, min_alloc,
      max_alloc, ss, sp, checksum, ip, cs, relocation_offset, overlay;
};

std::uint16_t Word(const std::vector<std::uint8_t>& file, std::size_t at) {
  return static_cast<std::uint16_t>(file[at] | file[at + 1] << 8);
}

MzHeader ReadHeader(const std::vector<std::uint8_t>& file) {
  std::array<std::uint16_t, 14> words{};
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = Word(file, 2 * i);
  return MzHeader{words[0], words[1], words[2], words[3],  words[4],  words[5],  words[6],
                  words[7], words[8], words[9], words[10], words[11], words[12], words[13]};
}

std::vector<fs::path> DosPrograms() {
  std::vector<fs::path> programs;
  for (const auto& entry : fs::directory_iterator(TALV_DOS_DIR)) {
    if (entry.path().extension() == ".EXE") programs.push_back(entry.path());
  }
  return programs;
}

TEST(MzHeaderTest, EveryBuiltProgramHasAHeaderThatAddsUp) {
  const auto programs = DosPrograms();
  ASSERT_GE(programs.size(), 8u) << "the DOS test programs were not built into " << TALV_DOS_DIR;
  for (const auto& path : programs) {
    SCOPED_TRACE(path.filename().string());
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GE(file.size(), 32u);
    const MzHeader h = ReadHeader(file);

    EXPECT_EQ(h.signature, 0x5A4D);
    // The pages and the bytes of the last one give the file's size exactly.
    const std::size_t size_from_header =
        h.pages * 512u - (h.last_page_bytes == 0 ? 0 : 512u - h.last_page_bytes);
    EXPECT_EQ(size_from_header, file.size());
    EXPECT_LT(h.last_page_bytes, 512);
    EXPECT_EQ(h.relocations, 0);
    EXPECT_GE(h.relocation_offset, 0x1C);
    EXPECT_EQ(h.header_paragraphs * 16u, 32u);

    const std::size_t image = file.size() - h.header_paragraphs * 16u;
    const std::size_t image_paragraphs = (image + 15) / 16;
    // One segment: code, stack and entry relative to the load segment, all within 64 KB.
    EXPECT_EQ(h.cs, 0);
    EXPECT_EQ(h.ss, 0);
    EXPECT_LT(h.ip, image);
    // The entry is the start-up's, whose first DOS call asks for the BREAK setting (33h, the
    // one call that never checks for Ctrl-C): mov bx, ds; push cs; pop ds; mov ax, 3300h; int 21h.
    constexpr std::array<std::uint8_t, 9> kEntry = {0x8C, 0xDB, 0x0E, 0x1F, 0xB8,
                                                    0x00, 0x33, 0xCD, 0x21};
    ASSERT_LE(h.header_paragraphs * 16u + h.ip + kEntry.size(), file.size());
    EXPECT_TRUE(
        std::equal(kEntry.begin(), kEntry.end(), file.begin() + h.header_paragraphs * 16u + h.ip))
        << "the entry is not the start-up's";
    // The stack's top is the end of what the minimum allocation asks for, and it leaves the
    // default 8 KB of stack above the BSS at the least.
    EXPECT_EQ(h.sp, (image_paragraphs + h.min_alloc) * 16u);
    EXPECT_GE(h.min_alloc * 16u, 8192u);
    EXPECT_EQ(h.sp % 2, 0);
    EXPECT_LE((image_paragraphs + h.min_alloc) * 16u, 0x10000u);
    EXPECT_GE(h.max_alloc, h.min_alloc);
  }
}

// The loader of the emulated PCs judges a program by its header as DOS does: each built program is
// one it loads, into the memory that the program's start-up keeps (its PSP up to the top of its
// stack), so that a hand-over on the simulated PC meets the real TALVSET.EXE as DOS would.
TEST(MzHeaderTest, TheHostLoaderTakesEveryBuiltProgramWithTheMemoryItKeeps) {
  for (const auto& path : DosPrograms()) {
    SCOPED_TRACE(path.filename().string());
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    pc::ProgramFile program{path.filename().string(), static_cast<std::uint32_t>(file.size())};
    program.header_bytes = std::min(file.size(), program.header.size());
    std::copy_n(file.begin(), program.header_bytes, program.header.begin());
    const pc::LoadCheck check = pc::CheckProgramImage(program);
    EXPECT_EQ(check.error, 0);
    EXPECT_EQ(check.paragraphs, 16u + ReadHeader(file).sp / 16u);
  }
}

}  // namespace
