// Program files for the loader's tests: an EXE image behind a right MZ header.
#pragma once

#include <cstdint>
#include <string>

namespace pc::testing {

// An MZ header of 2 paragraphs (no relocations), then an image of `image_bytes` bytes, asking
// for `min_alloc` paragraphs beyond it.
inline std::string MzProgram(std::uint32_t image_bytes, std::uint16_t min_alloc = 0x100) {
  const std::uint32_t size = 32 + image_bytes;
  std::string file(size, '\0');
  const auto put = [&file](std::size_t at, std::uint32_t value) {
    file[at] = static_cast<char>(value & 0xFF);
    file[at + 1] = static_cast<char>((value >> 8) & 0xFF);
  };
  file[0] = 'M';
  file[1] = 'Z';
  put(2, size % 512);
  put(4, (size + 511) / 512);
  put(8, 2);  // header paragraphs
  put(10, min_alloc);
  put(12, 0xFFFF);
  put(16, 0x0100);  // SP
  put(24, 0x1C);    // relocation table offset: none
  return file;
}

}  // namespace pc::testing
