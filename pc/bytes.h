// Byte strings: explicit length, any byte value. On the host the storage grows as needed; a
// freestanding (DOS) build has no heap, so there it is bounded and a push past the bound is
// dropped rather than written out of range.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if __STDC_HOSTED__
#include <vector>
#else
#include <array>
#endif

namespace pc {

// Texts of the programs are fixed byte strings; a string_view carries them (bytes 80h..FFh
// included) without a terminating zero being significant.
using ByteView = std::string_view;

class ByteString {
 public:
#if !__STDC_HOSTED__
  static constexpr std::size_t kCapacity = 4608;
#endif

  ByteString() = default;
  explicit ByteString(ByteView text) {
    Append(text);
  }
  ByteString(std::size_t length, std::uint8_t fill) {
    Resize(length, fill);
  }

  std::size_t size() const {
    return size_;
  }
  bool empty() const {
    return size_ == 0;
  }
  std::uint8_t* data() {
    return Storage();
  }
  const std::uint8_t* data() const {
    return Storage();
  }
  std::uint8_t& operator[](std::size_t i) {
    return Storage()[i];
  }
  std::uint8_t operator[](std::size_t i) const {
    return Storage()[i];
  }
  ByteView view() const {
    return ByteView(reinterpret_cast<const char*>(Storage()), size_);
  }

  void clear() {
    Resize(0);
  }

  // Returns false when a bounded string is full; the byte is then not stored.
  bool PushBack(std::uint8_t byte) {
    if (!Reserve(size_ + 1)) return false;
    Storage()[size_++] = byte;
    return true;
  }

  bool Append(ByteView text) {
    std::size_t n = text.size();
    if (!Reserve(size_ + n)) n = Capacity() - size_;
    std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), n, Storage() + size_);
    size_ += n;
    return n == text.size();
  }

  // New bytes take the fill value; bytes already held keep theirs.
  bool Resize(std::size_t length, std::uint8_t fill = 0) {
    bool fits = Reserve(length);
    if (!fits) length = Capacity();
    if (length > size_) std::fill(Storage() + size_, Storage() + length, fill);
    size_ = length;
#if __STDC_HOSTED__
    bytes_.resize(size_);
#endif
    return fits;
  }

  friend bool operator==(const ByteString& a, const ByteString& b) {
    return a.view() == b.view();
  }
  friend bool operator==(const ByteString& a, ByteView b) {
    return a.view() == b;
  }

 private:
#if __STDC_HOSTED__
  std::uint8_t* Storage() {
    return bytes_.data();
  }
  const std::uint8_t* Storage() const {
    return bytes_.data();
  }
  std::size_t Capacity() const {
    return bytes_.max_size();
  }
  bool Reserve(std::size_t n) {
    if (n > bytes_.size()) bytes_.resize(n);
    return true;
  }
  std::vector<std::uint8_t> bytes_;
#else
  std::uint8_t* Storage() {
    return bytes_.data();
  }
  const std::uint8_t* Storage() const {
    return bytes_.data();
  }
  std::size_t Capacity() const {
    return kCapacity;
  }
  bool Reserve(std::size_t n) const {
    return n <= kCapacity;
  }
  std::array<std::uint8_t, kCapacity> bytes_{};
#endif
  std::size_t size_ = 0;
};

}  // namespace pc
