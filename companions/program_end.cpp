#include "companions/program_end.h"

namespace talv {

void EndWithExitCode(pc::Pc& pc, std::uint8_t exit_code) {
  pc.SetColours(7, 0);
  pc.ClearScreen();
  pc.DosTerminate(exit_code);
}

}  // namespace talv
