#include "common/screen_procedures.h"

namespace talv {

int CentreColumn(pc::ByteView text) {
  const int twice = 80 - static_cast<int>(text.size());
  // Rounded down, also for the negative columns of over-long texts.
  return twice >= 0 ? twice / 2 : -((1 - twice) / 2);
}

void PrintAt(pc::Pc& pc, std::uint8_t row, std::uint8_t column, pc::ByteView text) {
  pc.MoveCursor(row, column);
  pc.Write(text);
}

void EndProgram(pc::Pc& pc) {
  pc.SetColours(7, 0);
  pc.ClearScreen();
  pc.DosTerminate(0);
}

}  // namespace talv
