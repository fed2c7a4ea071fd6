// The pieces of the C++ ABI that g++ calls for our code: static guards, registration of static
// destructors, pure virtual calls, sized delete, and the throws of the freestanding library
// headers. A DOS program has one thread, ends with 4Ch without running static destructors,
// throws nothing and allocates nothing, so the last three only report a fault and end.

#include <cstddef>
#include <cstdint>

#include "pc/dos/software_interrupt.h"
#include "pc/dos_functions.h"
#include "pc/dos_handles.h"

namespace {

[[noreturn]] void RuntimeFault(const char* what) {
  static const char kPrefix[] = "\r\nRuntime fault: ";
  pc::Registers regs;
  regs.set_ah(pc::dos_function::kWrite);
  regs.bx = pc::handle::kStandardError;
  regs.cx = sizeof(kPrefix) - 1;
  regs.dx = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(kPrefix));
  pc::dos::Dos(regs);
  std::uint16_t length = 0;
  while (what[length] != '\0') ++length;
  regs = pc::Registers{};
  regs.set_ah(pc::dos_function::kWrite);
  regs.bx = pc::handle::kStandardError;
  regs.cx = length;
  regs.dx = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(what));
  pc::dos::Dos(regs);
  regs = pc::Registers{};
  regs.set_ah(pc::dos_function::kTerminate);
  regs.set_al(0xFF);
  pc::dos::Dos(regs);
  __builtin_unreachable();
}

}  // namespace

extern "C" {

void* __dso_handle = &__dso_handle;

int __cxa_atexit(void (*)(void*), void*, void*) {
  return 0;
}

// The guard's first byte says whether the object is built.
int __cxa_guard_acquire(std::uint64_t* guard) {
  return *reinterpret_cast<char*>(guard) == 0;
}
void __cxa_guard_release(std::uint64_t* guard) {
  *reinterpret_cast<char*>(guard) = 1;
}
void __cxa_guard_abort(std::uint64_t*) {}

void __cxa_pure_virtual() {
  RuntimeFault("pure virtual call");
}

}  // extern "C"

void operator delete(void*) noexcept {
  RuntimeFault("delete");
}
void operator delete(void*, std::size_t) noexcept {
  RuntimeFault("delete");
}

namespace std {
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) {
  RuntimeFault("out of range");
}
}  // namespace std
