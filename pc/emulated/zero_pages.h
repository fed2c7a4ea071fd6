// Memory that starts as zeros and costs nothing until it is written: anonymous pages that the
// kernel maps when they are first touched. A program that waits at a text screen never touches
// most of the machine's megabyte or of its video planes, and so they never become resident.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

class ZeroPages {
 public:
  explicit ZeroPages(std::size_t size);  // std::bad_alloc when the pages cannot be had
  ~ZeroPages();
  ZeroPages(ZeroPages&& other) noexcept;
  ZeroPages& operator=(ZeroPages&& other) noexcept;
  ZeroPages(const ZeroPages&) = delete;
  ZeroPages& operator=(const ZeroPages&) = delete;

  std::uint8_t* data() { return bytes_; }
  const std::uint8_t* data() const { return bytes_; }
  std::size_t size() const { return size_; }

  // Zeros again, the pages given back to the kernel: a reset costs only what is touched after.
  void Clear();

 private:
  std::uint8_t* bytes_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace pc
