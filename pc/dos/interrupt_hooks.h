// Interrupt handlers of ours on real vectors. A handler is a C++ function that gets the
// interrupted code's registers and decides how the interrupt ends: back to the interrupted
// code (iret, with the registers as the handler left them) or on to the handler that was on
// the vector before (chain, as a timer tick on 1Ch or 08h must).
//
// Each hook owns one of a few entry stubs: the far address that goes on the vector. A stub
// saves every register (32-bit halves and FS, GS included), loads our data segment and, when
// it was entered on someone else's stack (DOS's, for a critical error), moves onto ours below
// the point where we left it. Handlers run with interrupts disabled, as the interrupt left
// them.
//
// Part of the DOS program build (16-bit freestanding).
#pragma once

#include <cstdint>

#include "pc/far_ptr.h"
#include "pc/registers.h"

namespace pc::dos {

enum class HandlerEnd : std::uint8_t { kReturn, kChain };

using InterruptHandler = HandlerEnd (*)(Registers& regs, void* context);

inline constexpr std::uint8_t kHookStubCount = 8;

// Takes a free stub for the handler; `chain_to` is where kChain goes. A null address when all
// stubs are taken.
FarPtr ClaimHookStub(InterruptHandler handler, void* context, FarPtr chain_to);
// Gives a stub back once no vector points at it any more.
void ReleaseHookStub(FarPtr stub);

// The vector as DOS keeps it (functions 35h and 25h).
FarPtr GetVector(std::uint8_t vector);
void SetVector(std::uint8_t vector, FarPtr handler);

// A handler put on a vector, chaining to the one it found there, until Unhook puts that one
// back.
class VectorHook {
 public:
  // False when no stub was free or this hook is already on a vector; the vector is then left
  // alone.
  bool Hook(std::uint8_t vector, InterruptHandler handler, void* context);
  void Unhook();
  bool hooked() const { return !stub_.IsNull(); }
  FarPtr previous() const { return previous_; }
  FarPtr stub() const { return stub_; }

 private:
  std::uint8_t vector_ = 0;
  FarPtr previous_{};
  FarPtr stub_{};
};

}  // namespace pc::dos
