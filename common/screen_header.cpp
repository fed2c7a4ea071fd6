#include "common/screen_header.h"

#include <array>

#include "common/maker_texts.h"
#include "common/screen_procedures.h"
#include "runtime/colours.h"

namespace talv {

namespace colour = rt::colour;
namespace {

constexpr pc::ByteView kTitleBlank = "                                    ";
constexpr pc::ByteView kTitle = "    TALVERGARDION PASSWORD ACCESS   ";
constexpr pc::ByteView kMakerBlank = "                                   ";
static_assert(kTitleBlank.size() == 36 && kTitle.size() == 36 && kMakerBlank.size() == 35);

constexpr std::array<pc::ByteView, 6> kTitlePanel = {
    kTitleBlank, kTitle, maker::kNoticeLine, kTitleBlank, maker::kAuthorLine, kTitleBlank,
};
constexpr std::uint8_t kTitlePanelRow = 2;

constexpr std::array<pc::ByteView, 6> kMakerPanel = {
    kMakerBlank, maker::kName, maker::kStreet, maker::kTown, maker::kTelephone, kMakerBlank,
};

void DrawPanel(rt::Runtime& rt, std::uint8_t first_row, const pc::ByteView* lines,
               std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    PrintAt(rt, static_cast<std::uint8_t>(first_row + i),
            static_cast<std::uint8_t>(CentreColumn(lines[i])), lines[i]);
  }
}

}  // namespace

void DrawHeaderPanels(rt::Runtime& rt, MakerPanelPlace place) {
  DrawPanel(rt, kTitlePanelRow, kTitlePanel.data(), kTitlePanel.size());
  if (place == MakerPanelPlace::kNotice) {
    DrawPanel(rt, 18, kMakerPanel.data(), kMakerPanel.size());
  } else {
    // Rows 19 to 23: the blank line, then the maker's four lines.
    DrawPanel(rt, 19, kMakerPanel.data(), kMakerPanel.size() - 1);
  }
}

void ScreenHeader(rt::Runtime& rt) {
  rt.SetColours(colour::kWhite, colour::kBlack);
  DrawHeaderPanels(rt, MakerPanelPlace::kPromptScreens);
  rt.SetColours(colour::kLightGrey, colour::kDarkGrey);
}

}  // namespace talv
