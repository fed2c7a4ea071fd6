#include "common/script_input.h"

#include "pc/ascii.h"
#include "pc/dos_handles.h"

namespace talv {
namespace {

// One byte, or false at the end of the input. A failing read ends it as well:
// nothing more can be taken from it.
bool NextByte(pc::Pc& pc, ScriptInput& input, std::uint8_t& byte) {
  if (input.has_pending) {
    input.has_pending = false;
    byte = input.pending;
    return true;
  }
  if (input.ended) return false;
  const pc::DosResult read = pc.DosRead(pc::handle::kStandardInput, &byte, 1);
  if (read.failed() || read.ax == 0 || byte == pc::ascii::kSubstitute) {
    input.ended = true;
    return false;
  }
  return true;
}

}  // namespace

bool StandardInputIsConsole(pc::Pc& pc) {
  const pc::DosResult info = pc.DosDeviceInfo(pc::handle::kStandardInput);
  if (info.failed()) return true;
  return (info.dx & pc::device_info::kCharacterDevice) != 0 &&
         (info.dx & pc::device_info::kConsoleInput) != 0;
}

InputLine ReadInputLine(pc::Pc& pc, ScriptInput& input, std::size_t max_length) {
  InputLine line;
  std::uint8_t byte = 0;
  while (NextByte(pc, input, byte)) {
    line.present = true;
    if (byte == pc::ascii::kLineFeed) return line;
    if (byte == pc::ascii::kCarriageReturn) {
      if (!NextByte(pc, input, byte) || byte == pc::ascii::kLineFeed) return line;
      // Not a line end: the CR stays, and the byte after it is looked at afresh.
      input.has_pending = true;
      input.pending = byte;
      byte = pc::ascii::kCarriageReturn;
    }
    if (line.text.size() == max_length) {
      line.too_long = true;
      return line;
    }
    line.text.PushBack(byte);
  }
  return line;
}

}  // namespace talv
