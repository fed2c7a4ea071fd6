/*
 * Owns one private anonymous mapping, whose pointer and size move together from object to object.
 * A null pointer marks an object that owns nothing.
 */
#include "pc/emulated/zero_pages.h"

#include <sys/mman.h>

#include <cstring>
#include <new>
#include <utility>

namespace pc {

ZeroPages::ZeroPages(std::size_t size) : size_(size) {
  void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // mmap reports failure as MAP_FAILED, not null; a size of zero fails too.
  if (pages == MAP_FAILED) throw std::bad_alloc();
  bytes_ = static_cast<std::uint8_t*>(pages);
}

ZeroPages::~ZeroPages() {
  if (bytes_ != nullptr) munmap(bytes_, size_);
}

ZeroPages::ZeroPages(ZeroPages&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)) {}

ZeroPages& ZeroPages::operator=(ZeroPages&& other) noexcept {
  // Self-assignment would otherwise unmap the pages and keep the dangling pointer.
  if (this != &other) {
    if (bytes_ != nullptr) munmap(bytes_, size_);
    bytes_ = std::exchange(other.bytes_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void ZeroPages::Clear() {
  // Private anonymous pages read as zeros again once they are given back.
  if (madvise(bytes_, size_, MADV_DONTNEED) != 0) std::memset(bytes_, 0, size_);
}

}  // namespace pc
