// Which title the title program shows for an adapter set.
#include <gtest/gtest.h>

#include "common/video_adapters.h"
#include "title/title_screen.h"

namespace talv {
namespace {

TEST(ChooseTitle, TheFirstBitThatHoldsDecides) {
  namespace bit = adapter_bit;
  struct Case {
    std::uint8_t set;
    TitleKind title;
  };
  const Case cases[] = {
      {0, TitleKind::kColourPicture},
      {bit::kColourInitialMode, TitleKind::kText},
      {bit::kCga | bit::kColourInitialMode, TitleKind::kText},
      {bit::kMda, TitleKind::kText},
      {bit::kMda | bit::kHercules, TitleKind::kText},
      {bit::kHercules, TitleKind::kText},
      {bit::kEgaColour | bit::kColourInitialMode, TitleKind::kColourPicture},
      {bit::kEgaMono, TitleKind::kMonochromePicture},
      {bit::kVgaColour | bit::kColourInitialMode, TitleKind::kColourPicture},
      {bit::kVgaMono, TitleKind::kMonochromePicture},
      // An MDA beside a VGA: its memory answers, and the MDA comes first.
      {bit::kVgaColour | bit::kMda | bit::kColourInitialMode, TitleKind::kText},
      {bit::kEgaColour | bit::kVgaMono, TitleKind::kColourPicture},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseTitle(c.set), c.title) << int{c.set};
}

}  // namespace
}  // namespace talv
