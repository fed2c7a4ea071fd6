#include "common/password_file_form.h"

#include <algorithm>
#include <span>

#include "common/password_scrambler.h"

namespace talv {
namespace {

constexpr std::uint8_t kQuote = '"';
constexpr pc::ByteView kLineEnd = "\r\n";
// Framing around the password: the two quotes and CR LF.
constexpr std::size_t kFraming = 4;

}  // namespace

PasswordFileBytes PasswordFileContent(pc::ByteView password, pc::ByteView key_text) {
  PasswordFileBytes clear;
  clear.PushBack(kQuote);
  clear.Append(password);
  clear.PushBack(kQuote);
  clear.Append(kLineEnd);
  ScrambleFileContent(std::span<std::uint8_t>(clear.data(), clear.size()), key_text);
  return clear;
}

bool PasswordStorable(pc::ByteView password) {
  return std::none_of(password.begin(), password.end(),
                      [](char byte) { return byte == '"' || byte == '\0'; });
}

WholeFile ReadWhole(pc::Pc& pc, FileLayer& files, pc::ByteView name, pc::ByteView key_text) {
  WholeFile whole;
  std::int16_t handle = kNoHandle;
  OpenForReading(pc, files, name, handle);
  if (FileErrorOccurred(files)) {
    whole.wholeness = Wholeness::kUnreadable;
    whole.error_number = files.error_number;
    return whole;
  }
  const std::int32_t length = FileLength(pc, files, handle);
  std::uint16_t error = FileErrorOccurred(files) ? files.error_number : 0;
  PasswordFileBytes content;
  const bool fits = length >= static_cast<std::int32_t>(kFraming) &&
                    length <= static_cast<std::int32_t>(kMaxPasswordLength + kFraming);
  if (error == 0 && fits) {
    content.Resize(static_cast<std::size_t>(length));
    ReadBlock(pc, files, handle, std::span<std::uint8_t>(content.data(), content.size()));
    if (FileErrorOccurred(files)) error = files.error_number;
  }
  CloseFile(pc, files, handle);
  if (error != 0) {
    whole.wholeness = Wholeness::kUnreadable;
    whole.error_number = error;
    return whole;
  }
  if (!fits) return whole;

  ScrambleFileContent(std::span<std::uint8_t>(content.data(), content.size()), key_text);
  const pc::ByteView text = content.view();
  const pc::ByteView inside = text.substr(1, text.size() - kFraming);
  if (static_cast<std::uint8_t>(text.front()) != kQuote ||
      static_cast<std::uint8_t>(text[text.size() - 3]) != kQuote ||
      text.substr(text.size() - 2) != kLineEnd || !PasswordStorable(inside)) {
    return whole;
  }
  whole.wholeness = Wholeness::kWhole;
  whole.password = PasswordText(inside);
  return whole;
}

}  // namespace talv
