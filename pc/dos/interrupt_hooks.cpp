#include "pc/dos/interrupt_hooks.h"

#include <cstddef>

#include "pc/dos/software_interrupt.h"
#include "pc/dos_functions.h"

namespace {

// What a stub leaves on the stack for the dispatcher, lowest address first: the data segment
// registers, pushal, the stub's number (replaced by the chain address when the handler
// chains: the stub ends with a far return to it), and the interrupt's own return frame.
struct [[gnu::packed]] EntryFrame {
  std::uint16_t gs, fs, es, ds;
  std::uint32_t edi, esi, ebp, esp, ebx, edx, ecx, eax;
  std::uint16_t stub_or_chain_offset, chain_segment;
  std::uint16_t ip, cs, flags;
};
static_assert(sizeof(EntryFrame) == 50, "the stubs copy 25 words");
static_assert(offsetof(EntryFrame, edi) == 8 && offsetof(EntryFrame, eax) == 36 &&
                  offsetof(EntryFrame, stub_or_chain_offset) == 40,
              "the stubs push in this order");

struct HookStub {
  pc::dos::InterruptHandler handler;
  void* context;
  pc::FarPtr chain_to;
};

HookStub stubs[pc::dos::kHookStubCount]{};

std::uint16_t Low(std::uint32_t reg) {
  return static_cast<std::uint16_t>(reg);
}
std::uint32_t WithLow(std::uint32_t reg, std::uint16_t low) {
  return (reg & 0xFFFF0000u) | low;
}

}  // namespace

// The entry stubs. A stub pushes its number and goes to the common part, which saves the rest
// and calls the dispatcher with the frame; the dispatcher's answer picks iret or the far
// return into the previous handler. On a foreign stack (SS is not ours) the frame is copied
// 64 bytes below pc_dos_stack_mark, with the foreign SS:ESP above it, and copied back after
// the handler: the C++ code needs SS = DS.
asm(R"(
        .pushsection .text.pc_dos_hooks, "ax"
        .code16
        .irp k, 0, 1, 2, 3, 4, 5, 6, 7
pc_dos_hook_stub_\k:
        pushl $\k
        jmp pc_dos_hook_common
        .endr

pc_dos_hook_common:
        pushal
        pushw %ds
        pushw %es
        pushw %fs
        pushw %gs
        movw %cs, %ax
        movw %ax, %ds
        movw %ax, %es
        xorl %ebp, %ebp
        movw %ss, %bx
        cmpw %ax, %bx
        je 1f
        movl pc_dos_stack_mark, %ebx
        subl $64, %ebx
        movl %esp, 52(%ebx)
        movw %ss, 56(%ebx)
        movw %bx, %di
        movw %ss, %ax
        movw %ax, %ds
        movw %sp, %si
        movw $25, %cx
        cld
        rep movsw
        movw %cs, %ax
        movw %ax, %ds
        movw %ax, %ss
        movl %ebx, %esp
        leal 52(%ebx), %ebp
1:      cld
        movzwl %sp, %esp
        movl %esp, %eax
        pushl %eax
        calll pc_dos_dispatch_interrupt
        addl $4, %esp
        testl %ebp, %ebp
        jz 2f
        movw %sp, %si
        movw %ds:4(%ebp), %es
        movw %ds:(%ebp), %di
        movw $25, %cx
        cld
        rep movsw
        movw %ds:4(%ebp), %ss
        movl %ds:(%ebp), %esp
2:      testl %eax, %eax
        jnz 3f
        popw %gs
        popw %fs
        popw %es
        popw %ds
        popal
        addw $4, %sp
        iretw
3:      popw %gs
        popw %fs
        popw %es
        popw %ds
        popal
        lretw

        .section .rodata.pc_dos_hooks, "a"
        .p2align 1
pc_dos_hook_stub_offsets:
        .irp k, 0, 1, 2, 3, 4, 5, 6, 7
        .word pc_dos_hook_stub_\k
        .endr
        .popsection
        .code16gcc
)");

extern "C" const std::uint16_t pc_dos_hook_stub_offsets[pc::dos::kHookStubCount];

extern "C" [[gnu::used]] std::uint32_t pc_dos_dispatch_interrupt(EntryFrame* frame) {
  HookStub& stub = stubs[frame->stub_or_chain_offset];
  pc::Registers regs;
  regs.ax = Low(frame->eax);
  regs.bx = Low(frame->ebx);
  regs.cx = Low(frame->ecx);
  regs.dx = Low(frame->edx);
  regs.si = Low(frame->esi);
  regs.di = Low(frame->edi);
  regs.bp = Low(frame->ebp);
  regs.ds = frame->ds;
  regs.es = frame->es;
  regs.flags = frame->flags;
  const pc::dos::HandlerEnd end = stub.handler(regs, stub.context);
  frame->eax = WithLow(frame->eax, regs.ax);
  frame->ebx = WithLow(frame->ebx, regs.bx);
  frame->ecx = WithLow(frame->ecx, regs.cx);
  frame->edx = WithLow(frame->edx, regs.dx);
  frame->esi = WithLow(frame->esi, regs.si);
  frame->edi = WithLow(frame->edi, regs.di);
  frame->ebp = WithLow(frame->ebp, regs.bp);
  frame->ds = regs.ds;
  frame->es = regs.es;
  frame->flags = regs.flags;
  if (end == pc::dos::HandlerEnd::kReturn) return 0;
  frame->stub_or_chain_offset = stub.chain_to.offset;
  frame->chain_segment = stub.chain_to.segment;
  return 1;
}

namespace pc::dos {

FarPtr ClaimHookStub(InterruptHandler handler, void* context, FarPtr chain_to) {
  for (std::uint8_t k = 0; k < kHookStubCount; ++k) {
    if (stubs[k].handler != nullptr) continue;
    stubs[k] = HookStub{handler, context, chain_to};
    return FarPtr{DataSegment(), pc_dos_hook_stub_offsets[k]};
  }
  return FarPtr{};
}

void ReleaseHookStub(FarPtr stub) {
  for (std::uint8_t k = 0; k < kHookStubCount; ++k) {
    if (pc_dos_hook_stub_offsets[k] == stub.offset) stubs[k] = HookStub{};
  }
}

FarPtr GetVector(std::uint8_t vector) {
  Registers regs;
  regs.set_ah(dos_function::kGetVector);
  regs.set_al(vector);
  Dos(regs);
  return FarPtr{regs.es, regs.bx};
}

void SetVector(std::uint8_t vector, FarPtr handler) {
  Registers regs;
  regs.set_ah(dos_function::kSetVector);
  regs.set_al(vector);
  regs.ds = handler.segment;
  regs.dx = handler.offset;
  // A vector put back may point into segment 0 itself.
  CallInterrupt<vector::kDos>(regs);
}

bool VectorHook::Hook(std::uint8_t vector, InterruptHandler handler, void* context) {
  if (hooked()) return false;
  const FarPtr previous = GetVector(vector);
  const FarPtr stub = ClaimHookStub(handler, context, previous);
  if (stub.IsNull()) return false;
  vector_ = vector;
  previous_ = previous;
  stub_ = stub;
  SetVector(vector, stub);
  return true;
}

void VectorHook::Unhook() {
  if (!hooked()) return;
  SetVector(vector_, previous_);
  ReleaseHookStub(stub_);
  stub_ = FarPtr{};
}

}  // namespace pc::dos
