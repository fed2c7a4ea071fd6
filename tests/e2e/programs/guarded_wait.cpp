// A program for the terminal PC's end-to-end tests: it stands a handler of its own on the
// critical-error vector, as a file operation's guard does, for 1.5 seconds, then puts DOS's
// back. GUARD.ON tells the test that the guard stands, GUARD.OFF that the program went on
// after it was taken away; a key ends it.
#include "pc/bios_keyboard.h"
#include "pc/interrupt_vectors.h"
#include "pc/pc.h"
#include "pc/term/term_pc.h"

namespace {

void Guard(pc::Pc&, pc::Registers& regs, void*) {
  regs.set_al(0);
}

void Mark(pc::Pc& pc, const char* name) {
  const pc::DosResult created = pc.DosCreate(name, 0);
  if (!created.failed()) pc.DosClose(created.ax);
}

int Hundredths(pc::Pc& pc) {
  const pc::DosTime t = pc.DosGetTime();
  return ((t.hours * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
}

void GuardedWait(pc::Pc& pc) {
  const pc::FarPtr saved = pc.DosGetVector(pc::vector::kCriticalError);
  pc.DosSetVector(pc::vector::kCriticalError, pc.HandlerAddress(&Guard, nullptr));
  Mark(pc, "GUARD.ON");
  const int start = Hundredths(pc);
  while (Hundredths(pc) - start < 150) {
  }
  pc.DosSetVector(pc::vector::kCriticalError, saved);
  Mark(pc, "GUARD.OFF");
  pc::Registers key;
  key.set_ah(pc::bios_keyboard::kRead);
  pc.KeyboardService(key);
  pc.DosTerminate(0);
}

}  // namespace

int main() {
  pc::TermPc machine;
  machine.Run(&GuardedWait);
}
