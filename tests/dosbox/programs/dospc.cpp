// DOSPC: the DOS PC's interrupt services on the real machine, through pc::Pc as the system code
// calls them. Handlers of ours on 1Ch and 08h chain with CallVector and count about a second
// of ticks; a handler on 24h answers in AL and gives every other register back; CallVector
// hands registers both ways; the keyboard check reports "no key" in the zero flag and a key
// stored in the buffer without it; a block of bytes that runs past its segment's end goes on
// at the segment's start. Exit code 0 when all holds, otherwise the number of the
// first check that failed.
//
//   DOSPC HANDOVER NAME  stores the keys a, b and ESC in the keyboard buffer and hands over
//                        to the program file NAME; when DOS cannot start it, the exit code
//                        is 200 plus DOS's error.
#include "pc/bios_data_area.h"
#include "pc/bios_keyboard.h"
#include "pc/dos/dos_pc.h"
#include "pc/dos/program.h"
#include "pc/interrupt_vectors.h"

namespace {

struct Counts {
  pc::FarPtr timer_before{}, tick_before{};
  volatile std::uint16_t timer = 0, tick = 0;
};

void OnTimer(pc::Pc& pc, pc::Registers& regs, void* context) {
  auto& counts = *static_cast<Counts*>(context);
  counts.timer = static_cast<std::uint16_t>(counts.timer + 1);
  pc.CallVector(counts.timer_before, regs);
}

void OnTick(pc::Pc& pc, pc::Registers& regs, void* context) {
  auto& counts = *static_cast<Counts*>(context);
  counts.tick = static_cast<std::uint16_t>(counts.tick + 1);
  pc.CallVector(counts.tick_before, regs);
}

struct Seen {
  pc::Registers regs;
  int calls = 0;
};

void OnCriticalError(pc::Pc&, pc::Registers& regs, void* context) {
  auto& seen = *static_cast<Seen*>(context);
  seen.regs = regs;
  ++seen.calls;
  regs.set_al(pc::critical_answer::kFail);
}

std::uint16_t BiosTicks(pc::Pc& pc) {
  return pc.PeekWord(pc::bda::At(pc::bda::kTickCount));
}

void WaitBiosTicks(pc::Pc& pc, std::uint16_t count) {
  const std::uint16_t start = BiosTicks(pc);
  while (static_cast<std::uint16_t>(BiosTicks(pc) - start) < count) {
  }
}

int CheckTimerHandlers(pc::Pc& pc) {
  Counts counts;
  counts.timer_before = pc.DosGetVector(pc::vector::kTimer);
  counts.tick_before = pc.DosGetVector(pc::vector::kTimerTick);
  const pc::FarPtr on_timer = pc.HandlerAddress(&OnTimer, &counts);
  const pc::FarPtr on_tick = pc.HandlerAddress(&OnTick, &counts);
  if (on_timer.IsNull() || on_tick.IsNull() || on_timer == on_tick) return 1;
  if (!(pc.HandlerAddress(&OnTick, &counts) == on_tick)) return 2;
  pc.DosSetVector(pc::vector::kTimer, on_timer);
  pc.DosSetVector(pc::vector::kTimerTick, on_tick);
  WaitBiosTicks(pc, 18);
  pc.DosSetVector(pc::vector::kTimerTick, counts.tick_before);
  pc.DosSetVector(pc::vector::kTimer, counts.timer_before);
  const std::uint16_t ticks = counts.tick, timer = counts.timer;
  // A second of ticks reached both; the BIOS's clock went on, so the chain reached it.
  if (ticks < 16 || ticks > 20) return 3;
  if (timer + 1 < ticks || timer > ticks + 1) return 4;
  const std::uint16_t before = BiosTicks(pc);
  WaitBiosTicks(pc, 3);
  if (counts.tick != ticks || counts.timer != timer || BiosTicks(pc) == before) return 5;
  return 0;
}

// What DOS hands a critical-error handler for a failed write on drive C: (AH flags, AL drive),
// and the same with the handler's Fail in AL.
constexpr std::uint16_t kWriteOnDriveC = 0x1A02;
constexpr std::uint16_t kFailedOnDriveC = 0x1A03;

pc::Registers Given() {
  pc::Registers regs;
  regs.ax = kWriteOnDriveC;
  regs.bx = 0x1111;
  regs.cx = 0x2222;
  regs.dx = 0x3333;
  regs.si = 0x4444;
  regs.di = 0x000C;
  regs.bp = 0x5555;
  regs.ds = 0x6666;
  regs.es = 0x7777;
  return regs;
}

bool SameButAl(const pc::Registers& a, const pc::Registers& b) {
  return (a.ax & 0xFF00) == (b.ax & 0xFF00) && a.bx == b.bx && a.cx == b.cx && a.dx == b.dx &&
         a.si == b.si && a.di == b.di && a.bp == b.bp && a.ds == b.ds && a.es == b.es;
}

int CheckCriticalErrorHandler(pc::Pc& pc) {
  Seen seen;
  const pc::FarPtr before = pc.DosGetVector(pc::vector::kCriticalError);
  const pc::FarPtr guard = pc.HandlerAddress(&OnCriticalError, &seen);
  pc.DosSetVector(pc::vector::kCriticalError, guard);
  // As DOS calls it, with int 24h.
  pc::Registers block;
  block.ax = kWriteOnDriveC;
  block.di = 0x000C;
  block.bp = 0x5555;
  pc::dos::CallInterrupt<pc::vector::kCriticalError>(block);
  const bool answered = seen.calls == 1 && seen.regs.ax == kWriteOnDriveC &&
                        seen.regs.di == 0x000C && seen.regs.bp == 0x5555 &&
                        block.ax == kFailedOnDriveC && block.bp == 0x5555;
  // Through CallVector, every register both ways.
  pc::Registers regs = Given();
  pc.CallVector(guard, regs);
  pc.DosSetVector(pc::vector::kCriticalError, before);
  if (!answered) return 6;
  if (seen.calls != 2 || !SameButAl(seen.regs, Given()) || seen.regs.al() != 0x02) return 7;
  if (!SameButAl(regs, Given()) || regs.al() != 0x03) return 8;
  if (!(pc.DosGetVector(pc::vector::kCriticalError) == before)) return 9;
  return 0;
}

// Int 16h AH=05h: a key into the buffer as the keyboard would put it.
bool StoreKey(std::uint16_t key) {
  pc::Registers regs;
  regs.set_ah(pc::bios_keyboard::kStore);
  regs.cx = key;
  pc::dos::Keyboard(regs);
  return regs.al() == 0;
}

int CheckKeyboardFlag(pc::Pc& pc) {
  pc::Registers check;
  check.set_ah(pc::bios_keyboard::kCheck);
  pc.KeyboardService(check);
  if (!check.zero()) return 10;
  if (!StoreKey(0x1E61)) return 11;
  check = pc::Registers{};
  check.set_ah(pc::bios_keyboard::kCheck);
  pc.KeyboardService(check);
  if (check.zero() || check.ax != 0x1E61) return 12;
  pc::Registers read;
  pc.KeyboardService(read);
  if (read.ax != 0x1E61) return 13;
  return 0;
}

// In 64 KB and a paragraph that DOS gives us, so that nothing of anyone else's is written: the
// two bytes past FFFFh go to offsets 0 and 1, and the byte past the segment stays as it was.
int CheckBlockPastTheSegmentsEnd(pc::Pc& pc) {
  pc::Registers regs;
  regs.set_ah(pc::dos_function::kAllocateMemory);
  regs.bx = 0x1001;
  pc::dos::Dos(regs);
  if (regs.carry()) return 14;
  const std::uint16_t segment = regs.ax;
  const pc::FarPtr past{static_cast<std::uint16_t>(segment + 0x1000), 0};
  pc.PokeByte(past, 0);
  static constexpr std::uint8_t kBytes[] = {1, 2, 3, 4};
  pc.PokeBytes(pc::FarPtr{segment, 0xFFFE}, kBytes, sizeof(kBytes));
  const bool wrapped = pc.PeekByte(pc::FarPtr{segment, 0xFFFE}) == 1 &&
                       pc.PeekByte(pc::FarPtr{segment, 0xFFFF}) == 2 &&
                       pc.PeekByte(pc::FarPtr{segment, 0}) == 3 &&
                       pc.PeekByte(pc::FarPtr{segment, 1}) == 4 && pc.PeekByte(past) == 0;
  regs = pc::Registers{};
  regs.set_ah(pc::dos_function::kFreeMemory);
  regs.es = segment;
  pc::dos::Dos(regs);
  return wrapped ? 0 : 15;
}

// The command tail's first word, if it is HANDOVER, and the name after it.
bool HandOverAsked(char* name, std::uint16_t size) {
  static constexpr char kWord[] = "HANDOVER ";
  const std::uint8_t length = pc::dos::CommandTailLength();
  const pc::FarPtr tail = pc::dos::CommandTail();
  auto byte = [&](std::uint16_t i) {
    return pc::dos::PeekByte(pc::FarPtr{tail.segment, static_cast<std::uint16_t>(tail.offset + i)});
  };
  std::uint16_t at = 0;
  while (at < length && byte(at) == ' ') ++at;
  for (std::size_t i = 0; i + 1 < sizeof(kWord); ++i, ++at) {
    if (at >= length || byte(at) != kWord[i]) return false;
  }
  std::uint16_t n = 0;
  while (at < length && n + 1 < size && byte(at) != ' ') name[n++] = static_cast<char>(byte(at++));
  name[n] = '\0';
  return n > 0;
}

}  // namespace

extern "C" int pc_dos_main() {
  pc::dos::DosPc machine;
  char name[16];
  if (HandOverAsked(name, sizeof(name))) {
    // a, b and ESC, with their scan codes.
    static constexpr std::uint16_t kKeys[] = {0x1E61, 0x3062, 0x011B};
    for (const std::uint16_t key : kKeys) StoreKey(key);
    const pc::DosResult refused = machine.DosHandOver(name);
    return 200 + (refused.ax & 0x3F);
  }
  if (const int failed = CheckTimerHandlers(machine)) return failed;
  if (const int failed = CheckCriticalErrorHandler(machine)) return failed;
  if (const int failed = CheckKeyboardFlag(machine)) return failed;
  return CheckBlockPastTheSegmentsEnd(machine);
}
