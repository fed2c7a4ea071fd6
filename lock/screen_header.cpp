#include "lock/screen_header.h"

#include <array>

#include "common/maker_texts.h"
#include "common/screen_procedures.h"

namespace talv {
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

void DrawPanel(pc::Pc& pc, std::uint8_t first_row, const pc::ByteView* lines, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    PrintAt(pc, static_cast<std::uint8_t>(first_row + i),
            static_cast<std::uint8_t>(CentreColumn(lines[i])), lines[i]);
  }
}

}  // namespace

void DrawHeaderPanels(pc::Pc& pc, MakerPanelPlace place) {
  DrawPanel(pc, kTitlePanelRow, kTitlePanel.data(), kTitlePanel.size());
  if (place == MakerPanelPlace::kNotice) {
    DrawPanel(pc, 18, kMakerPanel.data(), kMakerPanel.size());
  } else {
    // Rows 19 to 23: the blank line, then the maker's four lines.
    DrawPanel(pc, 19, kMakerPanel.data(), kMakerPanel.size() - 1);
  }
}

void ScreenHeader(pc::Pc& pc) {
  pc.SetColours(15, 0);
  DrawHeaderPanels(pc, MakerPanelPlace::kPromptScreens);
  pc.SetColours(7, 8);
}

}  // namespace talv
