#include "common/screen_procedures.h"
#include "runtime/colours.h"

namespace talv {

namespace colour = rt::colour;

int CentreColumn(pc::ByteView text) {
  const int twice = 80 - static_cast<int>(text.size());
  // Rounded down, also for the negative columns of over-long texts.
  return twice >= 0 ? twice / 2 : -((1 - twice) / 2);
}

void PrintAt(rt::Runtime& rt, std::uint8_t row, std::uint8_t column, pc::ByteView text) {
  rt.MoveCursor(row, column);
  rt.Write(text);
}

void LeaveScreen(rt::Runtime& rt) {
  rt.SetColours(colour::kLightGrey, colour::kBlack);
  rt.ClearScreen();
}

void EndProgram(rt::Runtime& rt, std::uint8_t exit_code) {
  LeaveScreen(rt);
  rt.pc().DosTerminate(exit_code);
}

}  // namespace talv
