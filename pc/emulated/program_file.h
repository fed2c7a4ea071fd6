// A program file as DOS's loader sees it (function 4Bh): an EXE image behind an MZ header, or
// else a COM image, loaded whole. What the loader needs of it: whether it can be loaded, and
// the memory it takes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "pc/program_image.h"

namespace pc {

struct ProgramFile {
  std::string path;  // the file's full path on the drive, "DIR\NAME.EXT"
  std::uint32_t size = 0;
  std::array<std::uint8_t, kProgramHeaderBytes> header{};  // the file's first bytes
  std::size_t header_bytes = 0;                            // of them, those the file has
};

// Conventional memory left for a program to run in, in paragraphs: 640 KB less what DOS and the
// program that hands over keep.
inline constexpr std::uint32_t kFreeProgramParagraphs = 0x9000;

struct LoadCheck {
  std::uint16_t error = 0;       // 0, or DOS's 8 (not enough memory), 11 (invalid format)
  std::uint32_t paragraphs = 0;  // what the program takes, its program segment prefix included
};

// As DOS's loader judges the image: an MZ header that is cut short or points past the file is
// an invalid format; an image too big for the free memory is refused.
LoadCheck CheckProgramImage(const ProgramFile& file);

}  // namespace pc
