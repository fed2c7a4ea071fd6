#include "pc/term/process/utf8_to_cp437.h"

#include <optional>

#include "pc/emulated/cp437.h"

namespace pc {
namespace {

// How many bytes a character of this lead byte has; 0 when it starts none.
std::size_t SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

// The second byte of a character, which for some lead bytes must lie in a narrower range: no
// character in more bytes than it needs, no surrogate, nothing past U+10FFFF.
bool FitsSecond(std::uint8_t lead, std::uint8_t second) {
  switch (lead) {
    case 0xE0:
      return second >= 0xA0 && second <= 0xBF;
    case 0xED:
      return second >= 0x80 && second <= 0x9F;
    case 0xF0:
      return second >= 0x90 && second <= 0xBF;
    case 0xF4:
      return second >= 0x80 && second <= 0x8F;
    default:
      return IsContinuation(second);
  }
}

char32_t Decode(const std::uint8_t* bytes, std::size_t length) {
  static constexpr std::uint8_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t value = bytes[0] & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (bytes[i] & 0x3F);
  return value;
}

}  // namespace

void Utf8ToCp437::Feed(std::span<const std::uint8_t> input, std::string& out) {
  for (std::uint8_t byte : input) {
    if (pending_size_ == 0) {
      const std::size_t length = SequenceLength(byte);
      if (length == 1) {
        out.push_back(static_cast<char>(byte));
      } else if (length == 0) {
        Invalid(out);
      } else {
        pending_[pending_size_++] = byte;
      }
      continue;
    }
    const bool fits = pending_size_ == 1 ? FitsSecond(pending_[0], byte) : IsContinuation(byte);
    if (!fits) {
      // The character broke off, and this byte starts afresh.
      pending_size_ = 0;
      Invalid(out);
      Feed(std::span<const std::uint8_t>(&byte, 1), out);
      continue;
    }
    pending_[pending_size_++] = byte;
    if (pending_size_ < SequenceLength(pending_[0])) continue;
    const std::optional<std::uint8_t> glyph =
        UnicodeToCp437(Decode(pending_.data(), pending_size_));
    out.push_back(static_cast<char>(glyph.value_or(0)));
    pending_size_ = 0;
  }
}

void Utf8ToCp437::Finish(std::string& out) {
  if (pending_size_ == 0) return;
  pending_size_ = 0;
  Invalid(out);
}

void Utf8ToCp437::Invalid(std::string& out) {
  out.push_back('\0');
  saw_invalid_ = true;
}

}  // namespace pc
