// STARTUP: checks what the start-up code and the runtime promise, on the real CPU.
//   STARTUP FILL  leaves 0AAh in its zero-initialised array, so that the next program loaded
//                 at the same place finds it there unless its start-up clears the BSS.
//   STARTUP       checks; the exit code has one bit for each check that failed.
#include <cstdint>

#include "common/binary32.h"
#include "pc/dos/program.h"
#include "pc/dos/real_mode.h"

namespace {

std::uint8_t zeroed[512];

int constructions = 0;
struct Built {
  Built() : mark(0x5AA5) { ++constructions; }
  std::uint16_t mark;
};
Built built;

int local_constructions = 0;
struct Local {
  Local() { ++local_constructions; }
};
void UseLocal() {
  static Local local;
}

struct Block {
  std::uint8_t bytes[300];
};

bool SegmentsAreOne() {
  std::uint16_t cs, ds, es, ss;
  std::uint32_t esp;
  asm volatile(
      "movw %%cs, %w0\n\tmovw %%ds, %w1\n\tmovw %%es, %w2\n\tmovw %%ss, %w3\n\tmovl %%esp, %4"
      : "=r"(cs), "=r"(ds), "=r"(es), "=r"(ss), "=r"(esp));
  return cs == ds && ds == es && es == ss && (esp >> 16) == 0;
}

// The memory block that DOS gave us, as its arena header before the PSP describes it.
bool MemoryGivenBack() {
  const auto header = static_cast<std::uint16_t>(pc::dos::PspSegment() - 1);
  const std::uint8_t kind = pc::dos::PeekByte(pc::FarPtr{header, 0});
  const std::uint16_t owner = pc::dos::PeekWord(pc::FarPtr{header, 1});
  const std::uint16_t size = pc::dos::PeekWord(pc::FarPtr{header, 3});
  return (kind == 'M' || kind == 'Z') && owner == pc::dos::PspSegment() &&
         size == pc::dos::MemoryParagraphs();
}

bool LongArithmetic() {
  volatile std::uint64_t n = 0x123456789ABCDEF0ull;
  volatile std::uint64_t d = 0x12345ull;
  volatile std::int64_t sn = -0x0FEDCBA987654321ll;
  volatile std::int64_t sd = 0x1234567ll;
  constexpr std::uint64_t kN = 0x123456789ABCDEF0ull, kD = 0x12345ull;
  constexpr std::int64_t kSn = -0x0FEDCBA987654321ll, kSd = 0x1234567ll;
  return n / d == kN / kD && n % d == kN % kD && sn / sd == kSn / kSd && sn % sd == kSn % kSd;
}

bool BlockCopies() {
  Block a;
  for (int i = 0; i < 300; ++i) a.bytes[i] = static_cast<std::uint8_t>(i);
  asm volatile("" : : "r"(&a) : "memory");
  Block b = a;
  asm volatile("" : : "r"(&b) : "memory");
  for (int i = 0; i < 300; ++i) {
    if (b.bytes[i] != static_cast<std::uint8_t>(i)) return false;
  }
  return true;
}

// The time of day's arithmetic in integers, as the programs do it for want of a coprocessor: a
// checksum of the seconds over a span of hundredths, their differences from the first (past
// midnight too) and their widening to double. The host's tests hold the same code against the
// float arithmetic; this holds the 16-bit code against the compiler's evaluation of it.
constexpr std::uint32_t ClockSum(std::uint32_t first, std::uint32_t count) {
  constexpr std::uint32_t kHundredthsPerDay = 8640000;
  const talv::Binary32 day = talv::Binary32::FromInteger(86400);
  const talv::Binary32 start = talv::Binary32::Quotient(first, 100);
  std::uint32_t sum = 0;
  for (std::uint32_t hundredths = first; hundredths != first + count; ++hundredths) {
    const talv::Binary32 now = talv::Binary32::Quotient(hundredths % kHundredthsPerDay, 100);
    const talv::Binary32 passed = now < start ? now - start + day : now - start;
    const auto widened = static_cast<std::uint32_t>(now.WidenedBits() >> 32);
    sum = (sum * 31) ^ now.bits() ^ (passed.bits() * 7) ^ widened;
  }
  return sum;
}

bool ClockArithmeticHolds() {
  volatile std::uint32_t first = 8639800;  // two seconds before midnight
  volatile std::uint32_t count = 400;
  constexpr std::uint32_t kExpected = ClockSum(8639800, 400);
  return ClockSum(first, count) == kExpected;
}

bool CommandIsFill() {
  const std::uint8_t length = pc::dos::CommandTailLength();
  static constexpr char kFill[] = "FILL";
  int matched = 0;
  for (std::uint8_t i = 0; i < length && matched < 4; ++i) {
    const std::uint8_t c = pc::dos::PeekByte(
        pc::FarPtr{pc::dos::PspSegment(), static_cast<std::uint16_t>(pc::dos::kPspTail + i)});
    if (c == ' ') continue;
    if (c != kFill[matched]) return false;
    ++matched;
  }
  return matched == 4;
}

}  // namespace

extern "C" int pc_dos_main() {
  if (CommandIsFill()) {
    for (auto& byte : zeroed) byte = 0xAA;
    return 0;
  }
  int failed = 0;
  for (std::uint8_t byte : zeroed) {
    if (byte != 0) failed |= 1;
  }
  if (constructions != 1 || built.mark != 0x5AA5) failed |= 2;
  UseLocal();
  UseLocal();
  if (local_constructions != 1) failed |= 4;
  if (!SegmentsAreOne()) failed |= 8;
  if (!MemoryGivenBack()) failed |= 16;
  if (!LongArithmetic()) failed |= 32;
  if (!BlockCopies()) failed |= 64;
  if (!ClockArithmeticHolds()) failed |= 128;
  return failed;
}
