#include "pc/host/program_file.h"

#include "pc/dos_types.h"

namespace pc {
namespace {

constexpr std::uint32_t kPrefixParagraphs = 16;  // the program segment prefix, 256 bytes
constexpr std::uint32_t kComLimit = 0x10000 - 0x100;
constexpr std::uint16_t kNotEnoughMemory = dos_error::kNotEnoughMemory;
constexpr std::uint16_t kInvalidFormat = dos_error::kInvalidFormat;

std::uint16_t Word(const ProgramFile& file, std::size_t at) {
  return static_cast<std::uint16_t>(file.header[at] | file.header[at + 1] << 8);
}

}  // namespace

LoadCheck CheckProgramImage(const ProgramFile& file) {
  LoadCheck check;
  const bool mz = file.header_bytes >= 2 && ((file.header[0] == 'M' && file.header[1] == 'Z') ||
                                             (file.header[0] == 'Z' && file.header[1] == 'M'));
  if (!mz) {
    // A COM image: loaded whole into one segment, with its stack at the segment's end.
    if (file.size > kComLimit) {
      check.error = kNotEnoughMemory;
      return check;
    }
    check.paragraphs = 0x1000;
    if (check.paragraphs > kFreeProgramParagraphs) check.error = kNotEnoughMemory;
    return check;
  }
  if (file.header_bytes < file.header.size()) {
    check.error = kInvalidFormat;
    return check;
  }
  const std::uint32_t last_page = Word(file, 2);
  const std::uint32_t pages = Word(file, 4);
  const std::uint32_t header_paragraphs = Word(file, 8);
  const std::uint32_t min_alloc = Word(file, 10);
  if (pages == 0 || last_page >= 512) {
    check.error = kInvalidFormat;
    return check;
  }
  const std::uint32_t image_end = (pages - 1) * 512 + (last_page == 0 ? 512 : last_page);
  const std::uint32_t header_size = header_paragraphs * 16;
  if (header_size < file.header.size() || header_size > image_end || image_end > file.size) {
    check.error = kInvalidFormat;
    return check;
  }
  const std::uint32_t image_paragraphs = (image_end - header_size + 15) / 16;
  check.paragraphs = kPrefixParagraphs + image_paragraphs + min_alloc;
  if (check.paragraphs > kFreeProgramParagraphs) check.error = kNotEnoughMemory;
  return check;
}

}  // namespace pc
