// The scrambled form of the password file: its content combined with an effective key, derived
// from the key text and the key mask, in chunks whose length depends on the file's length.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "pc/bytes.h"

namespace talv {

inline constexpr std::size_t kMaxChunkLength = 4096;
inline constexpr std::size_t kMaxKeyText = 16;

// E[i] = key text[i] XOR mask[i mod 7], one byte per key text byte.
class EffectiveKey {
 public:
  std::span<const std::uint8_t> bytes() const { return {bytes_.data(), length_}; }
  std::size_t size() const { return length_; }

 private:
  friend EffectiveKey DeriveEffectiveKey(pc::ByteView, std::span<const std::uint8_t, 7>);
  std::array<std::uint8_t, kMaxKeyText> bytes_{};
  std::size_t length_ = 0;
};

// The mask is the build's setting unless a caller names another one. A key text longer than
// kMaxKeyText is cut there.
EffectiveKey DeriveEffectiveKey(pc::ByteView key_text, std::span<const std::uint8_t, 7> mask);
EffectiveKey DeriveEffectiveKey(pc::ByteView key_text);

// The smaller of 4096 and N, minus N mod k; N itself when that leaves nothing (N below k).
std::uint32_t ChunkLength(std::uint32_t file_length, std::size_t key_length);

// Scrambles one chunk in place: the key starts again at its first byte in every chunk.
void ScrambleChunk(std::span<std::uint8_t> chunk, const EffectiveKey& key);

// The whole content scrambled, or unscrambled, in place: the operation is its own inverse.
void ScrambleFileContent(std::span<std::uint8_t> content, pc::ByteView key_text);

}  // namespace talv
