#include "tools/picture_library_writer.h"

#include <algorithm>
#include <cctype>

namespace tools {
namespace {

constexpr std::size_t kHeaderSize = 122, kEntryHeaderSize = 84, kNameSize = 12;

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

std::string DirectoryForm(std::string_view name) {
  const std::size_t dot = name.find('.');
  std::string form = Upper(name.substr(0, dot));
  form.resize(std::max<std::size_t>(form.size(), 8), ' ');
  if (dot != std::string_view::npos) {
    form += '.';
    form += Upper(name.substr(dot + 1));
  }
  form.resize(std::max(form.size(), kNameSize), ' ');
  return form;
}

std::string WriteLibrary(const std::vector<LibraryEntry>& entries, const LibraryOptions& options) {
  std::string out(kHeaderSize, static_cast<char>(options.filler));
  out[0] = static_cast<char>(options.header_mark);
  std::copy_n(options.title.begin(), std::min(options.title.size(), kHeaderSize - 2),
              out.begin() + 2);
  for (const LibraryEntry& entry : entries) {
    std::string header(kEntryHeaderSize, static_cast<char>(options.filler));
    header[0] = static_cast<char>(entry.mark);
    std::string name = entry.name;
    name.resize(kNameSize, ' ');
    std::copy(name.begin(), name.end(), header.begin() + 1);
    const std::uint32_t length =
        entry.length.value_or(static_cast<std::uint32_t>(entry.picture.size()));
    for (int i = 0; i < 4; ++i) header[14 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    out += header;
    out += entry.picture;
  }
  return out;
}

}  // namespace tools
