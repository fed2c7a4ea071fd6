// What DOS's loader (function 4Bh) takes from a program file's first bytes: whether it can be
// loaded at all, and the memory it needs. An EXE image stands behind an MZ header ("ZM" too);
// any other file is a COM image, loaded whole into one segment with its stack at the end.
// Shared by the DOS PC, which checks before a hand-over, and the emulated PC's DOS. This header
// is part of the freestanding set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/dos_types.h"

namespace pc {

inline constexpr std::size_t kProgramHeaderBytes = 28;
inline constexpr std::uint32_t kPrefixParagraphs = 16;  // the program segment prefix, 256 bytes

struct ImageNeed {
  std::uint16_t error = 0;       // 0, or DOS's 8 (not enough memory), 11 (invalid format)
  std::uint32_t paragraphs = 0;  // its program segment prefix included
};

// `header` holds the file's first `header_bytes` bytes, at most kProgramHeaderBytes.
constexpr ImageNeed ProgramImageNeed(const std::uint8_t* header, std::size_t header_bytes,
                                     std::uint32_t file_size) {
  constexpr std::uint32_t kComLimit = 0x10000 - 0x100;
  const auto word = [header](std::size_t at) -> std::uint32_t {
    return static_cast<std::uint32_t>(header[at] | header[at + 1] << 8);
  };
  ImageNeed need;
  const bool mz = header_bytes >= 2 && ((header[0] == 'M' && header[1] == 'Z') ||
                                        (header[0] == 'Z' && header[1] == 'M'));
  if (!mz) {
    if (file_size > kComLimit) need.error = dos_error::kNotEnoughMemory;
    need.paragraphs = 0x1000;
    return need;
  }
  if (header_bytes < kProgramHeaderBytes) {
    need.error = dos_error::kInvalidFormat;
    return need;
  }
  const std::uint32_t last_page = word(2);
  const std::uint32_t pages = word(4);
  const std::uint32_t header_paragraphs = word(8);
  const std::uint32_t min_alloc = word(10);
  if (pages == 0 || last_page >= 512) {
    need.error = dos_error::kInvalidFormat;
    return need;
  }
  const std::uint32_t image_end = (pages - 1) * 512 + (last_page == 0 ? 512 : last_page);
  const std::uint32_t header_size = header_paragraphs * 16;
  if (header_size < kProgramHeaderBytes || header_size > image_end || image_end > file_size) {
    need.error = dos_error::kInvalidFormat;
    return need;
  }
  need.paragraphs = kPrefixParagraphs + (image_end - header_size + 15) / 16 + min_alloc;
  return need;
}

}  // namespace pc
