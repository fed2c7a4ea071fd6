// MODELOG: the machine's own timeline of what a program shows. Run once, it stays resident
// with handlers on 10h and 21h (both chained) that note the BIOS tick count of every mode set
// (AH = 00h), every program start (AH = 4Bh) and every file closed (AH = 3Eh): a picture that a
// program reads from a file is drawn by the time the file is closed. Run again, it finds the
// resident copy through the 10h vector (the same program, so its notes stand at the same offsets
// there) and writes them to standard output, a line each: AH and AL, then the tick count, in
// hexadecimal
// ("0010 0012A3F0"). Exit code 0; 255 when it cannot stay resident, 254 when the notes are full.
//
// A test times the screens by these ticks, so the times hold however far the emulator falls
// behind the wall clock.
#include <cstdint>

#include "pc/bios_video.h"
#include "pc/dos/interrupt_hooks.h"
#include "pc/dos/program.h"
#include "pc/dos/real_mode.h"
#include "pc/dos_functions.h"
#include "pc/interrupt_vectors.h"
#include "tests/dosbox/programs/bios_clock.h"
#include "tests/dosbox/programs/standard_output.h"

namespace {

struct Note {
  std::uint16_t ax;
  std::uint16_t ticks_low;
  std::uint16_t ticks_high;
};

constexpr int kNotes = 64;
constexpr std::uint32_t kSignature = 0x474F4C4D;  // "MLOG"

volatile std::uint32_t signature = kSignature;
volatile std::uint8_t count = 0;
volatile bool overflowed = false;
volatile Note notes[kNotes];
pc::dos::VectorHook video_hook, dos_hook;

std::uint16_t Offset(const volatile void* p) {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(p));
}

// Handlers run with interrupts off: the two halves of the count are of one tick.
void NoteCall(std::uint16_t ax) {
  if (count == kNotes) {
    overflowed = true;
    return;
  }
  volatile Note& note = notes[count];
  note.ax = ax;
  note.ticks_low = test_program::BiosTickCountLow();
  note.ticks_high = test_program::BiosTickCountHigh();
  count = static_cast<std::uint8_t>(count + 1);
}

pc::dos::HandlerEnd OnVideo(pc::Registers& regs, void*) {
  if (regs.ah() == pc::bios_video::kSetMode) NoteCall(regs.ax);
  return pc::dos::HandlerEnd::kChain;
}

pc::dos::HandlerEnd OnDos(pc::Registers& regs, void*) {
  const std::uint8_t function = regs.ah();
  if (function == pc::dos_function::kExecute || function == pc::dos_function::kClose) {
    NoteCall(regs.ax);
  }
  return pc::dos::HandlerEnd::kChain;
}

std::uint32_t PeekLong(pc::FarPtr at) {
  return pc::dos::PeekWord(at) | static_cast<std::uint32_t>(pc::dos::PeekWord(pc::FarPtr{
                                     at.segment, static_cast<std::uint16_t>(at.offset + 2)}))
                                     << 16;
}

// The resident copy's notes, read through its segment.
int WriteNotes(std::uint16_t resident) {
  static char text[kNotes * 15];
  std::uint16_t length = 0;
  const std::uint8_t noted = pc::dos::PeekByte(pc::FarPtr{resident, Offset(&count)});
  for (std::uint8_t i = 0; i < noted && i < kNotes; ++i) {
    const auto at = static_cast<std::uint16_t>(Offset(&notes[i]));
    const std::uint16_t ax = pc::dos::PeekWord(pc::FarPtr{resident, at});
    const std::uint32_t ticks = PeekLong(pc::FarPtr{resident, static_cast<std::uint16_t>(at + 2)});
    test_program::AppendHex(text, length, ax, 4);
    text[length++] = ' ';
    test_program::AppendHex(text, length, ticks, 8);
    text[length++] = '\r';
    text[length++] = '\n';
  }
  test_program::WriteStandardOutput(text, length);
  return pc::dos::PeekByte(pc::FarPtr{resident, Offset(&overflowed)}) ? 254 : 0;
}

}  // namespace

extern "C" int pc_dos_main() {
  const std::uint16_t resident = pc::dos::GetVector(pc::vector::kVideo).segment;
  if (PeekLong(pc::FarPtr{resident, Offset(&signature)}) == kSignature &&
      resident != pc::dos::DataSegment()) {
    return WriteNotes(resident);
  }
  if (!video_hook.Hook(pc::vector::kVideo, OnVideo, nullptr)) return 255;
  if (!dos_hook.Hook(pc::vector::kDos, OnDos, nullptr)) {
    video_hook.Unhook();
    return 255;
  }
  pc::dos::RestoreBreakSetting();
  pc::Registers regs;
  regs.set_ah(pc::dos_function::kKeepResident);
  regs.dx = pc::dos::MemoryParagraphs();
  pc::dos::Dos(regs);
  dos_hook.Unhook();
  video_hook.Unhook();
  return 255;  // DOS refused to keep us
}
