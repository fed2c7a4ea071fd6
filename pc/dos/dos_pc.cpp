#include "pc/dos/dos_pc.h"

#include "pc/dos/program.h"
#include "pc/dos/real_mode.h"
#include "pc/dos/software_interrupt.h"
#include "pc/dos_functions.h"
#include "pc/interrupt_vectors.h"
#include "pc/program_image.h"

namespace pc::dos {
namespace {

namespace fn = pc::dos_function;

std::uint16_t Offset(const void* pointer) {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

std::uint16_t FunctionAx(std::uint8_t function, std::uint8_t al = 0) {
  return static_cast<std::uint16_t>(function << 8 | al);
}

DosResult Result(const Registers& regs) {
  return DosResult{regs.carry(), regs.ax, regs.dx};
}

// One DOS function with a name in DX; CX as given.
DosResult NameCall(std::uint16_t ax, const char* asciz_name, std::uint16_t cx = 0) {
  Registers regs;
  regs.ax = ax;
  regs.cx = cx;
  regs.dx = Offset(asciz_name);
  Dos(regs);
  return Result(regs);
}

DosResult HandleCall(std::uint16_t ax, std::uint16_t handle) {
  Registers regs;
  regs.ax = ax;
  regs.bx = handle;
  Dos(regs);
  return Result(regs);
}

// Read (3Fh) or write (40h): the bytes at DS:DX, CX of them, through the handle.
DosResult TransferCall(std::uint16_t ax, std::uint16_t handle, const void* buffer,
                       std::uint16_t count) {
  Registers regs;
  regs.ax = ax;
  regs.bx = handle;
  regs.cx = count;
  regs.dx = Offset(buffer);
  Dos(regs);
  return Result(regs);
}

struct [[gnu::packed]] ExecBlock {
  std::uint16_t environment;  // 0: a copy of ours
  std::uint16_t tail_offset, tail_segment;
  std::uint16_t fcb1_offset, fcb1_segment;
  std::uint16_t fcb2_offset, fcb2_segment;
};

// Where the stack is kept while DOS loads and runs the other program: DOS 2 gives no register
// back, SS:SP included, so only CS still finds it.
std::uint16_t exec_saved_ss;
std::uint32_t exec_saved_esp;

DosResult Execute(const char* asciz_name, const ExecBlock& block) {
  std::uint16_t ax = FunctionAx(fn::kExecute, fn::kLoadAndRun);
  std::uint16_t bx = Offset(&block);
  asm volatile(
      "pushl %%ebp\n\t"
      "pushl pc_dos_stack_mark\n\t"
      "movl %%esp, pc_dos_stack_mark\n\t"
      "movw %%ss, %%cs:%[saved_ss]\n\t"
      "movl %%esp, %%cs:%[saved_esp]\n\t"
      "int %[dos]\n\t"
      "cli\n\t"
      "movw %%cs:%[saved_ss], %%ss\n\t"
      "movl %%cs:%[saved_esp], %%esp\n\t"
      "sti\n\t"
      "setc %%bl\n\t"
      "pushw %%ss\n\t"
      "popw %%ds\n\t"
      "pushw %%ss\n\t"
      "popw %%es\n\t"
      "popl pc_dos_stack_mark\n\t"
      "popl %%ebp"
      : "+a"(ax), "+b"(bx), [saved_ss] "+m"(exec_saved_ss), [saved_esp] "+m"(exec_saved_esp)
      : "d"(Offset(asciz_name)), [dos] "i"(vector::kDos)
      : "ecx", "esi", "edi", "memory", "cc");
  return DosResult{(bx & 0xFF) != 0, ax, 0};
}

}  // namespace

std::uint8_t DosPc::PeekByte(FarPtr at) {
  return dos::PeekByte(at);
}
void DosPc::PokeByte(FarPtr at, std::uint8_t value) {
  dos::PokeByte(at, value);
}
std::uint16_t DosPc::PeekWord(FarPtr at) {
  return dos::PeekWord(at);
}
void DosPc::PokeWord(FarPtr at, std::uint16_t value) {
  dos::PokeWord(at, value);
}
void DosPc::PokeBytes(FarPtr at, const void* bytes, std::uint16_t count) {
  dos::PokeBytes(at, bytes, count);
}
std::uint8_t DosPc::InPort(std::uint16_t port) {
  return dos::InPort(port);
}
void DosPc::OutPort(std::uint16_t port, std::uint8_t value) {
  dos::OutPort(port, value);
}

void DosPc::DisableInterrupts() {
  dos::DisableInterrupts();
}
void DosPc::EnableInterrupts() {
  dos::EnableInterrupts();
}

HandlerEnd DosPc::Dispatch(Registers& regs, void* handler) {
  const Handler& ours = *static_cast<const Handler*>(handler);
  // A handler answers in carry and zero alone: the interrupt flag and the rest stay the
  // interrupted code's, whatever flags a handler chained to came back with.
  constexpr auto kAnswers = static_cast<std::uint16_t>(kCarryFlag | kZeroFlag);
  const auto kept = static_cast<std::uint16_t>(regs.flags & ~kAnswers);
  ours.function(*ours.pc, regs, ours.context);
  regs.flags = static_cast<std::uint16_t>(kept | (regs.flags & kAnswers));
  // A handler that chains has already called the one before it, through CallVector.
  return HandlerEnd::kReturn;
}

FarPtr DosPc::HandlerAddress(InterruptFn handler, void* context) {
  for (const Handler& known : handlers_) {
    if (known.function == handler && known.context == context) return known.address;
  }
  for (Handler& slot : handlers_) {
    if (slot.function != nullptr) continue;
    const FarPtr stub = ClaimHookStub(&Dispatch, &slot, FarPtr{});
    if (stub.IsNull()) return FarPtr{};
    slot = Handler{handler, context, stub, this};
    return stub;
  }
  return FarPtr{};
}

void DosPc::CallVector(FarPtr handler, Registers& regs) {
  CallFar(regs, handler);
}

void DosPc::VideoService(Registers& regs) {
  Video(regs);
}

void DosPc::KeyboardService(Registers& regs) {
  Keyboard(regs);
}

void DosPc::DosSetDta(std::uint8_t* dta) {
  Registers regs;
  regs.ax = FunctionAx(fn::kSetDta);
  regs.dx = Offset(dta);
  Dos(regs);
}

DosResult DosPc::DosFindFirst(const char* asciz_name, std::uint16_t attributes) {
  return NameCall(FunctionAx(fn::kFindFirst), asciz_name, attributes);
}

DosResult DosPc::DosFindNext() {
  Registers regs;
  regs.ax = FunctionAx(fn::kFindNext);
  Dos(regs);
  return Result(regs);
}

DosResult DosPc::DosCreate(const char* asciz_name, std::uint16_t attributes) {
  return NameCall(FunctionAx(fn::kCreate), asciz_name, attributes);
}

DosResult DosPc::DosOpen(const char* asciz_name, std::uint8_t access) {
  return NameCall(FunctionAx(fn::kOpen, access), asciz_name);
}

DosResult DosPc::DosClose(std::uint16_t handle) {
  return HandleCall(FunctionAx(fn::kClose), handle);
}

DosResult DosPc::DosRead(std::uint16_t handle, void* buffer, std::uint16_t count) {
  return TransferCall(FunctionAx(fn::kRead), handle, buffer, count);
}

DosResult DosPc::DosWrite(std::uint16_t handle, const void* buffer, std::uint16_t count) {
  return TransferCall(FunctionAx(fn::kWrite), handle, buffer, count);
}

DosResult DosPc::DosDelete(const char* asciz_name) {
  return NameCall(FunctionAx(fn::kDelete), asciz_name);
}

DosResult DosPc::DosSeek(std::uint16_t handle, std::uint8_t method, std::int32_t offset) {
  const auto distance = static_cast<std::uint32_t>(offset);
  Registers regs;
  regs.ax = FunctionAx(fn::kSeek, method);
  regs.bx = handle;
  regs.cx = static_cast<std::uint16_t>(distance >> 16);
  regs.dx = static_cast<std::uint16_t>(distance);
  Dos(regs);
  return Result(regs);
}

DosResult DosPc::DosAttributes(const char* asciz_name, std::uint8_t set, std::uint16_t attributes) {
  Registers regs;
  regs.ax = FunctionAx(fn::kAttributes, set);
  regs.cx = attributes;
  regs.dx = Offset(asciz_name);
  Dos(regs);
  DosResult result = Result(regs);
  if (!result.failed() && set == 0) result.ax = regs.cx;
  return result;
}

DosResult DosPc::DosRename(const char* asciz_from, const char* asciz_to) {
  Registers regs;
  regs.ax = FunctionAx(fn::kRename);
  regs.dx = Offset(asciz_from);
  regs.di = Offset(asciz_to);
  Dos(regs);
  return Result(regs);
}

DosResult DosPc::DosCommit(std::uint16_t handle) {
  return HandleCall(FunctionAx(fn::kCommit), handle);
}

DosVersion DosPc::DosGetVersion() {
  Registers regs;
  regs.ax = FunctionAx(fn::kGetVersion);
  Dos(regs);
  return DosVersion{regs.al(), regs.ah()};
}

DosExtendedError DosPc::DosGetExtendedError() {
  Registers regs;
  regs.ax = FunctionAx(fn::kGetExtendedError);
  regs.bx = 0;
  Dos(regs);
  return DosExtendedError{regs.ax, static_cast<std::uint8_t>(regs.bx >> 8),
                          static_cast<std::uint8_t>(regs.bx),
                          static_cast<std::uint8_t>(regs.cx >> 8)};
}

FarPtr DosPc::DosGetVector(std::uint8_t vector) {
  return GetVector(vector);
}

void DosPc::DosSetVector(std::uint8_t vector, FarPtr handler) {
  SetVector(vector, handler);
}

DosTime DosPc::DosGetTime() {
  Registers regs;
  regs.ax = FunctionAx(fn::kGetTime);
  Dos(regs);
  return DosTime{static_cast<std::uint8_t>(regs.cx >> 8), static_cast<std::uint8_t>(regs.cx),
                 static_cast<std::uint8_t>(regs.dx >> 8), static_cast<std::uint8_t>(regs.dx)};
}

DosResult DosPc::DosDeviceInfo(std::uint16_t handle) {
  return HandleCall(FunctionAx(fn::kDeviceControl, fn::kGetDeviceInfo), handle);
}

DosResult DosPc::DosExecute(const char* asciz_name) {
  // A command tail of length 0, ended as DOS ends one.
  static const char kEmptyTail[] = "\0\r";
  const std::uint16_t ours = DataSegment();
  const std::uint16_t psp = PspSegment();
  const ExecBlock block{0, Offset(kEmptyTail), ours, kPspFirstFcb, psp, kPspSecondFcb, psp};
  const DosResult started = Execute(asciz_name, block);
  if (started.failed()) return started;
  Registers regs;
  regs.ax = FunctionAx(fn::kGetReturnCode);
  Dos(regs);
  return DosResult{false, regs.ax, 0};
}

DosResult DosPc::DosCheckStart(const char* asciz_name) {
  const DosResult opened = NameCall(FunctionAx(fn::kOpen, open_mode::kReadOnly), asciz_name);
  if (opened.failed()) return opened;
  std::uint8_t header[kProgramHeaderBytes] = {};
  const DosResult read = TransferCall(FunctionAx(fn::kRead), opened.ax, header, sizeof header);
  Registers seek;
  seek.ax = FunctionAx(fn::kSeek, seek_method::kFromEnd);
  seek.bx = opened.ax;
  Dos(seek);
  (void)HandleCall(FunctionAx(fn::kClose), opened.ax);
  if (read.failed()) return read;
  if (seek.carry()) return Result(seek);
  const ImageNeed need = ProgramImageNeed(header, read.ax, Result(seek).dx_ax());
  if (need.error != 0) return DosResult{true, need.error, 0};

  // Asked for more than there is, DOS answers with the largest block it has.
  Registers largest;
  largest.set_ah(fn::kAllocateMemory);
  largest.bx = 0xFFFF;
  Dos(largest);
  // The copy of our environment comes first, in a block with its own arena header.
  std::uint32_t environment = 0;
  if (const std::uint16_t segment = dos::PeekWord(FarPtr{PspSegment(), kPspEnvironment});
      segment != 0) {
    environment = 1u + dos::PeekWord(FarPtr{static_cast<std::uint16_t>(segment - 1), kArenaSize});
  }
  if (need.paragraphs + environment > largest.bx) {
    return DosResult{true, dos_error::kNotEnoughMemory, 0};
  }
  return DosResult{};
}

DosResult DosPc::DosHandOver(const char* asciz_name) {
  const DosResult ended = DosExecute(asciz_name);
  if (ended.failed()) return ended;
  Terminate(static_cast<std::uint8_t>(ended.ax));
  __builtin_unreachable();
}

void DosPc::Terminate(std::uint8_t exit_code) {
  Exit(exit_code);
}

void DosPc::IdleUntil(DosTime time) {
  // The multiplex interrupt came with DOS 3.
  if (DosGetVersion().major < 3) return;
  const std::uint32_t start = HundredthsSinceMidnight(DosGetTime());
  const std::uint32_t wait =
      (HundredthsSinceMidnight(time) + kHundredthsPerDay - start) % kHundredthsPerDay;
  for (;;) {
    Registers regs;
    regs.ax = fn::kReleaseTimeSlice;
    CallInterrupt<vector::kMultiplex>(regs);
    // Without a multitasker the program's own reading of the clock is all the waiting there is.
    if ((regs.ax & 0xFF) != fn::kTimeSliceTaken) return;
    const std::uint32_t passed =
        (HundredthsSinceMidnight(DosGetTime()) + kHundredthsPerDay - start) % kHundredthsPerDay;
    if (passed >= wait) return;
  }
}

std::uint8_t DosPc::ReportToHost(std::uint8_t event) {
  (void)event;
  return kNoHost;
}

void DosPc::Halt() {
  // Qualified: unqualified, the name is Pc's own HaltForever, which calls Halt again.
  dos::HaltForever();
}

}  // namespace pc::dos
