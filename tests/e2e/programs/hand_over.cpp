// A program for the terminal PC's end-to-end tests: it waits a second (keys typed meanwhile
// stay in the keyboard buffer), then hands over to the program file named by HAND_OVER_TO in
// the current directory. When the hand-over is refused, it ends with DOS's error code.
#include <cstdlib>

#include "pc/pc.h"
#include "pc/term/term_pc.h"

namespace {

int Hundredths(pc::Pc& pc) {
  const pc::DosTime t = pc.DosGetTime();
  return ((t.hours * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
}

void HandOver(pc::Pc& pc) {
  const int start = Hundredths(pc);
  while (Hundredths(pc) - start < 100) {
  }
  const char* name = std::getenv("HAND_OVER_TO");
  const pc::DosResult refused = pc.DosHandOver(name != nullptr ? name : "KLAMPO.EXE");
  pc.DosTerminate(static_cast<std::uint8_t>(refused.ax));
}

}  // namespace

int main() {
  pc::TermPc machine;
  machine.Run(&HandOver);
}
