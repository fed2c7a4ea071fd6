#include "talvshow/title_screen.h"

#include "common/display_adapters.h"
#include "common/wait_seconds.h"
#include "kit/display_mode.h"
#include "kit/show_library_picture.h"
#include "runtime/colours.h"
#include "talvshow/big_text.h"
#include "talvshow/title_texts.h"

namespace talv {
namespace {

namespace colour = rt::colour;

constexpr Binary32 kTitleSeconds = Binary32::FromInteger(6);
constexpr char kLibrary[] = "talvshow.PCL";
constexpr pc::ByteView kColourPicture = "talvshvg.PCX";
constexpr pc::ByteView kMonochromePicture = "talvsheg.PCX";
constexpr pc::ByteView kBigTitle = "     TALVERGARDION";

struct PlacedLine {
  std::uint8_t row, column;
  pc::ByteView text;
};

constexpr PlacedLine kTitleLines[] = {
    {1, 27, title_text::kMakerName},    {2, 27, title_text::kMakerStreet},
    {3, 27, title_text::kMakerTown},    {4, 27, title_text::kMakerTelephone},
    {14, 10, title_text::kGreeting},    {16, 15, title_text::kPermission},
    {18, 10, title_text::kMedium},      {20, 43, title_text::kSigner},
    {21, 43, title_text::kSignerTitle}, {23, 22, title_text::kProductLine},
};
constexpr PlacedLine kTrademarkLine = {24, 12, title_text::kTrademark};

void ShowPicture(TalvshowProgram& program, TitleKind kind) {
  pc::Pc& pc = program.rt.pc();
  const bool colour_picture = kind == TitleKind::kColourPicture;
  const std::uint8_t type = colour_picture ? kDisplayEga640x350x16 : kDisplayEga640x350x2;
  if (SelectDisplayType(pc, program.kit, type) == picture_result::kDone) {
    SetDisplayMode(pc, program.kit, 1);
  }
  const std::int16_t shown = ShowLibraryPicture(
      pc, program.kit, kLibrary, colour_picture ? kColourPicture : kMonochromePicture, 1, 1, 0);
  if (shown != picture_result::kDone) {
    // Nothing else is shown and TALVSET is not started; the user gets the text screen back.
    SetDisplayMode(pc, program.kit, 0);
    pc.DosTerminate(0);
  }
  WaitSeconds(pc, kTitleSeconds);
  SetDisplayMode(pc, program.kit, 0);
  program.rt.ClearScreen();
}

void ShowTextTitle(TalvshowProgram& program) {
  rt::Runtime& rt = program.rt;
  rt.SetColours(colour::kLightGrey, colour::kBlack);
  rt.ClearRows(1, 24);
  rt.SetColours(colour::kWhite, colour::kBlack);
  std::uint16_t column = 1;
  DrawBigText(rt.pc(), program.big_text, 0, 8, column,
              MakeTextAttribute(colour::kWhite, colour::kBlack), kBigTitle);
  for (const PlacedLine& line : kTitleLines) {
    rt.MoveCursor(line.row, line.column);
    rt.WriteLine(line.text);
  }
  // The last row is written without a line end, so that the screen does not scroll.
  rt.MoveCursor(kTrademarkLine.row, kTrademarkLine.column);
  rt.Write(kTrademarkLine.text);
  WaitSeconds(rt.pc(), kTitleSeconds);
  rt.SetColours(colour::kLightGrey, colour::kDarkGrey);
}

}  // namespace

TitleKind ChooseTitle(std::uint8_t adapters) {
  namespace bit = adapter_bit;
  constexpr struct {
    std::uint8_t bit;
    TitleKind title;
  } kOrder[] = {
      {bit::kCga, TitleKind::kText},
      {bit::kMda, TitleKind::kText},
      {bit::kEgaColour, TitleKind::kColourPicture},
      {bit::kEgaMono, TitleKind::kMonochromePicture},
      {bit::kVgaColour, TitleKind::kColourPicture},
      {bit::kVgaMono, TitleKind::kMonochromePicture},
      {bit::kHercules, TitleKind::kText},
      {bit::kColourInitialMode, TitleKind::kText},
  };
  for (const auto& choice : kOrder) {
    if ((adapters & choice.bit) != 0) return choice.title;
  }
  return TitleKind::kColourPicture;
}

void ShowTitle(TalvshowProgram& program) {
  pc::Pc& pc = program.rt.pc();
  const std::uint8_t adapters = DetectDisplayAdapters(pc);
  // The one look at the adapters also tells the effects where their text goes and whether it
  // waits for the retrace.
  program.big_text.video = TextVideoFor(pc, adapters);
  program.twinkle.video = program.big_text.video;
  const TitleKind kind = ChooseTitle(adapters);
  if (kind == TitleKind::kText) {
    ShowTextTitle(program);
  } else {
    ShowPicture(program, kind);
  }
}

}  // namespace talv
