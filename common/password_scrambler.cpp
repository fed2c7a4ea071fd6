#include "common/password_scrambler.h"

#include <algorithm>

#include "common/xor_scramble.h"
#include "key_settings.h"

namespace talv {

EffectiveKey DeriveEffectiveKey(pc::ByteView key_text, std::span<const std::uint8_t, 7> mask) {
  EffectiveKey key;
  key.length_ = std::min(key_text.size(), kMaxKeyText);
  std::copy_n(key_text.begin(), key.length_, key.bytes_.begin());
  XorScramble(std::span<std::uint8_t>(key.bytes_.data(), key.length_), mask);
  return key;
}

EffectiveKey DeriveEffectiveKey(pc::ByteView key_text) {
  return DeriveEffectiveKey(key_text, kPasswordKeyMask);
}

std::uint32_t ChunkLength(std::uint32_t file_length, std::size_t key_length) {
  if (key_length == 0) return std::min<std::uint32_t>(kMaxChunkLength, file_length);
  const std::uint32_t remainder = file_length % static_cast<std::uint32_t>(key_length);
  // The remainder is that of the file length, not of 4096.
  const std::uint32_t length = std::min<std::uint32_t>(kMaxChunkLength, file_length) - remainder;
  return length == 0 ? file_length : length;
}

void ScrambleChunk(std::span<std::uint8_t> chunk, const EffectiveKey& key) {
  XorScramble(chunk, key.bytes());
}

void ScrambleFileContent(std::span<std::uint8_t> content, pc::ByteView key_text) {
  const EffectiveKey key = DeriveEffectiveKey(key_text);
  const auto total = static_cast<std::uint32_t>(content.size());
  const std::uint32_t chunk = ChunkLength(total, key.size());
  for (std::uint32_t start = 0; start < total; start += chunk) {
    const std::uint32_t length = std::min(chunk, total - start);
    ScrambleChunk(content.subspan(start, length), key);
  }
}

}  // namespace talv
