#include "talvshow/information_screen.h"

#include <array>

#include "common/fixed_text.h"
#include "runtime/colours.h"
#include "talvshow/title_texts.h"
#include "talvshow/twinkle_effect.h"

namespace talv {
namespace {

namespace colour = rt::colour;

constexpr std::size_t kBoxWidth = 41;
constexpr std::uint8_t kBoxTop = 10, kBoxLeft = 20, kBoxBottom = 16, kBoxRight = 60;

constexpr FixedText<kBoxWidth> Edge(char left, char right) {
  FixedText<kBoxWidth> line;
  line.Run(left).Run('\xC4', kBoxWidth - 2).Run(right);
  return line;
}
constexpr FixedText<kBoxWidth> Inside(pc::ByteView text) {
  FixedText<kBoxWidth> line;
  line.Run('\xB3').Text(text).Run('\xB3');
  return line;
}

constexpr std::array<FixedText<kBoxWidth>, 7> kBox = {
    Edge('\xDA', '\xBF'),
    Inside("                                       "),
    Inside(title_text::kBoxVersion),
    Inside(title_text::kBoxAuthor),
    Inside(title_text::kBoxDistributor),
    Inside(title_text::kBoxTelephone),
    Edge('\xC0', '\xD9'),
};
static_assert(kBox[0].Full() && kBox[1].Full() && kBox[2].Full() && kBox[3].Full() &&
              kBox[4].Full() && kBox[5].Full() && kBox[6].Full());

// The twinkle over rows 1 to 23, on black, a cell every 89 bytes, a pass every tick.
constexpr std::uint16_t kStep = 89, kSpeed = 1;

}  // namespace

void ShowInformationScreen(TalvshowProgram& program, pc::ByteView title) {
  rt::Runtime& rt = program.rt;
  rt.SetColours(colour::kLightGrey, colour::kBlack);
  rt.ClearScreen();
  rt.SetColours(colour::kYellow, colour::kLightBlue);  // 9 shows as blue
  rt.ShowCursor(false);
  for (std::size_t i = 0; i < kBox.size(); ++i) {
    rt.MoveCursor(static_cast<std::uint8_t>(kBoxTop + i), kBoxLeft);
    rt.WriteLine(kBox[i].view());
  }
  // Centred between the box's columns 20 and 60, the remainder dropped.
  const int column = kBoxLeft + (40 - static_cast<int>(title.size())) / 2;
  rt.MoveCursor(kBoxTop + 1, static_cast<std::uint8_t>(column));
  rt.Write(title);
  TwinkleExclude(program.twinkle, kBoxTop, kBoxLeft, kBoxBottom, kBoxRight);
  TwinkleStart(rt.pc(), program.twinkle, 1, 1, 23, 80, colour::kBlack, kStep, kSpeed);
}

}  // namespace talv
