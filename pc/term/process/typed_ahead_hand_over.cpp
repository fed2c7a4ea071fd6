/*
 * Carries 16-bit key words across an exec in a memory file, with only its descriptor number in the
 * environment. PassTypedAhead comes before the exec and WithdrawTypedAhead after one that returns;
 * TakeTypedAhead gives the keys once, as it removes the name.
 */
#include "pc/term/process/typed_ahead_hand_over.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace pc {
namespace {

constexpr char kVariable[] = "TALV_TYPED_AHEAD";
// Sealed whole once written: the reader knows the file for one of ours by them.
constexpr int kSeals = F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;

// The upper bound also catches a number too long for strtol, which gives LONG_MAX, before the cast
// to int.
std::optional<int> NamedDescriptor() {
  const char* named = std::getenv(kVariable);
  if (named == nullptr) return std::nullopt;
  char* end = nullptr;
  const long fd = std::strtol(named, &end, 10);
  if (end == named || *end != '\0' || fd < 0 || fd > 1'000'000) return std::nullopt;
  return static_cast<int>(fd);
}

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t put = ::write(fd, bytes, count);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes += put;
    count -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

bool PassTypedAhead(const std::vector<std::uint16_t>& keys) {
  // Inherited across the exec, so without close-on-exec.
  const int fd = ::memfd_create("talv-typed-ahead", MFD_ALLOW_SEALING);
  if (fd < 0) return false;
  std::vector<std::uint8_t> bytes;
  for (std::uint16_t key : keys) {
    // Low byte first on every host, as the reader puts them together: 0x1E61 is stored as 61 1E.
    bytes.push_back(static_cast<std::uint8_t>(key));
    bytes.push_back(static_cast<std::uint8_t>(key >> 8));
  }
  if (!WriteAll(fd, bytes.data(), bytes.size()) || ::fcntl(fd, F_ADD_SEALS, kSeals) != 0) {
    ::close(fd);
    return false;
  }
  ::setenv(kVariable, std::to_string(fd).c_str(), 1);
  return true;
}

void WithdrawTypedAhead() {
  if (const std::optional<int> fd = NamedDescriptor()) ::close(*fd);
  ::unsetenv(kVariable);
}

std::vector<std::uint16_t> TakeTypedAhead() {
  std::vector<std::uint16_t> keys;
  const std::optional<int> fd = NamedDescriptor();
  ::unsetenv(kVariable);
  if (!fd || ::fcntl(*fd, F_GET_SEALS) != kSeals) return keys;
  std::uint8_t pair[2];
  // The inherited descriptor shares the writer's file offset, which stands at the end of the data,
  // so each read names its own position.
  for (off_t at = 0;; at += 2) {
    const ssize_t got = ::pread(*fd, pair, sizeof pair, at);
    if (got < 0 && errno == EINTR) {
      // Cancels the loop's step, so the same pair is read again.
      at -= 2;
      continue;
    }
    if (got != 2) break;
    keys.push_back(static_cast<std::uint16_t>(pair[1] << 8 | pair[0]));
  }
  ::close(*fd);
  return keys;
}

}  // namespace pc
