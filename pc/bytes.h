// Byte strings: explicit length, any byte value. The programs have no heap (a DOS program of
// ours has one 64 KB segment for code, data and stack), so every byte string states its
// capacity and keeps its bytes in itself; a push past the capacity is dropped rather than
// written out of range, and says so. The same code runs on every PC, tests included.
//
// This header is part of the freestanding set.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pc {

// Texts of the programs are fixed byte strings; a string_view carries them (bytes 80h..FFh
// included) without a terminating zero being significant.
using ByteView = std::string_view;

template <std::size_t Capacity>
class ByteString {
 public:
  static constexpr std::size_t kCapacity = Capacity;

  constexpr ByteString() = default;
  constexpr explicit ByteString(ByteView text) { Append(text); }
  constexpr ByteString(std::size_t length, std::uint8_t fill) { Resize(length, fill); }

  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  static constexpr std::size_t capacity() { return Capacity; }
  constexpr std::uint8_t* data() { return bytes_.data(); }
  constexpr const std::uint8_t* data() const { return bytes_.data(); }
  constexpr std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
  constexpr std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }
  ByteView view() const { return ByteView(reinterpret_cast<const char*>(bytes_.data()), size_); }

  constexpr void clear() { size_ = 0; }

  // False when the string is full; the byte is then not stored.
  constexpr bool PushBack(std::uint8_t byte) {
    if (size_ == Capacity) return false;
    bytes_[size_++] = byte;
    return true;
  }

  // As much of the text as fits; false when not all of it did.
  constexpr bool Append(ByteView text) {
    const std::size_t n = std::min(text.size(), Capacity - size_);
    for (std::size_t i = 0; i < n; ++i) bytes_[size_ + i] = static_cast<std::uint8_t>(text[i]);
    size_ += n;
    return n == text.size();
  }

  // New bytes take the fill value; bytes already held keep theirs. False when the length is
  // past the capacity, which it is then held to.
  constexpr bool Resize(std::size_t length, std::uint8_t fill = 0) {
    const bool fits = length <= Capacity;
    if (!fits) length = Capacity;
    for (std::size_t i = size_; i < length; ++i) bytes_[i] = fill;
    size_ = length;
    return fits;
  }

  template <std::size_t Other>
  friend bool operator==(const ByteString& a, const ByteString<Other>& b) {
    return a.view() == b.view();
  }
  friend bool operator==(const ByteString& a, ByteView b) { return a.view() == b; }

 private:
  std::array<std::uint8_t, Capacity> bytes_{};
  std::size_t size_ = 0;
};

// A line of the 80-column screen, or of a report written beside it.
using ScreenLine = ByteString<80>;

}  // namespace pc
