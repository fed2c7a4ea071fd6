#include "talvboot/boot_stop_screen.h"

#include "common/companion_header.h"
#include "common/halt_machine.h"
#include "common/panel_line.h"
#include "common/screen_procedures.h"
#include "runtime/colours.h"

namespace talv {

namespace colour = rt::colour;
namespace {

constexpr pc::ByteView kTitleLine = "      TALVERGARDION BOOT LOCK       ";
static_assert(kTitleLine.size() == 36);

constexpr std::size_t kPanelWidth = 64;
constexpr std::uint8_t kFirstRow = 9;

void PanelLine(rt::Runtime& rt, std::uint8_t row, pc::ByteView text) {
  const pc::ScreenLine line = CentredLine(text, kPanelWidth);
  PrintAt(rt, row, static_cast<std::uint8_t>(CentreColumn(line.view())), line.view());
}

}  // namespace

void StopTheBoot(rt::Runtime& rt, pc::ByteView what_is_wrong) {
  rt.SetColours(colour::kLightGrey, colour::kBlack);
  rt.ClearScreen();
  CompanionHeader(rt, kTitleLine);
  rt.SetColours(colour::kLightRed, colour::kBlack);
  const pc::ByteView lines[] = {
      "",
      "TALVBOOT cannot let this PC start:",
      "",
      what_is_wrong,
      "",
      "Start the PC from a boot diskette and repair the installation,",
      "then press its RESET button.",
      "",
  };
  std::uint8_t row = kFirstRow;
  for (pc::ByteView line : lines) PanelLine(rt, row++, line);
  rt.ShowCursor(false);
  HaltMachine(rt.pc());
}

}  // namespace talv
