#include "kit/library_lookup.h"

#include <algorithm>

namespace talv {
namespace {

constexpr std::uint8_t kLibraryMark = 0x70;
constexpr std::uint8_t kEntryMark = 0x01;
constexpr std::size_t kNameOffset = 1, kLengthOffset = 14;

// One read of exactly count bytes into the buffer's start; got tells how many came.
std::int16_t ReadInto(pc::Pc& pc, PictureKit& kit, std::uint16_t handle, std::uint16_t count,
                      std::uint16_t& got) {
  if (kit.buffer.size() < count + kReadReserve) return picture_result::kSmallBuffer;
  const pc::DosResult read = pc.DosRead(handle, kit.buffer.data(), count);
  if (read.failed()) return picture_result::kReadFailed;
  got = read.ax;
  return picture_result::kDone;
}

std::uint32_t Little32(const std::uint8_t* bytes) {
  return bytes[0] | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) |
         (static_cast<std::uint32_t>(bytes[3]) << 24);
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool ToEntryName(pc::ByteView name, EntryName& form) {
  const std::size_t dot = name.find('.');
  const pc::ByteView base = name.substr(0, dot);
  const pc::ByteView extension = dot == pc::ByteView::npos ? pc::ByteView() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  form.fill(' ');
  for (std::size_t i = 0; i < base.size(); ++i) form[i] = Upper(base[i]);
  if (dot != pc::ByteView::npos) {
    form[8] = '.';
    for (std::size_t i = 0; i < extension.size(); ++i) form[9 + i] = Upper(extension[i]);
  }
  return true;
}

std::int16_t FindLibraryEntry(pc::Pc& pc, PictureKit& kit, std::uint16_t handle,
                              const EntryName& name, std::uint32_t& length) {
  std::uint16_t got = 0;
  std::int16_t result = ReadInto(pc, kit, handle, kLibraryHeaderSize, got);
  if (result != picture_result::kDone) return result;
  if (got < 1 || kit.buffer[0] != kLibraryMark) return picture_result::kBadLibrary;
  if (got < kLibraryHeaderSize) return picture_result::kNotFound;
  for (;;) {
    result = ReadInto(pc, kit, handle, kEntryHeaderSize, got);
    if (result != picture_result::kDone) return result;
    if (got < kEntryHeaderSize) return picture_result::kNotFound;
    const std::uint8_t* entry = kit.buffer.data();
    if (entry[0] != kEntryMark) return picture_result::kBadLibrary;
    length = Little32(entry + kLengthOffset);
    const bool same =
        std::equal(name.begin(), name.end(), entry + kNameOffset,
                   [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    if (same) return picture_result::kDone;
    // An entry longer than a seek can reach runs past the end of any library.
    if (length > 0x7FFFFFFFu) return picture_result::kNotFound;
    const pc::DosResult skipped =
        pc.DosSeek(handle, pc::seek_method::kFromCurrent, static_cast<std::int32_t>(length));
    if (skipped.failed()) return picture_result::kReadFailed;
  }
}

}  // namespace talv
