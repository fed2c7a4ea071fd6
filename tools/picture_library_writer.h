// Picture library files (.PCL): a 122-byte header led by 70h, then each picture behind an
// 84-byte entry header with its mark, its name in directory form and its length. The fields
// that let a test spoil a library are the entry's own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {

struct LibraryEntry {
  LibraryEntry(std::string entry_name, std::string picture_bytes)
      : name(std::move(entry_name)), picture(std::move(picture_bytes)) {}

  // Written as given, blanks to 12 characters: DirectoryForm makes the proper one.
  std::string name;
  std::string picture;
  std::uint8_t mark = 0x01;
  std::optional<std::uint32_t> length;  // what the entry claims; the picture's size unless set
};

struct LibraryOptions {
  std::uint8_t header_mark = 0x70;
  // The bytes that a lookup does not interpret: header text, and the fill of the entries'.
  std::string title = "TALVERGARDION picture library";
  std::uint8_t filler = 0x00;
};

// "talvshvg.pcx" -> "TALVSHVG.PCX", "a.b" -> "A       .B  ".
std::string DirectoryForm(std::string_view name);

std::string WriteLibrary(const std::vector<LibraryEntry>& entries,
                         const LibraryOptions& options = {});

}  // namespace tools
