// A terminal's window dragged to another size while the title stands: the picture is drawn
// again, right, in the new frame, and nothing of the old one stays beside it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/terminals/title_frame.h"

namespace terminals {
namespace {

using namespace std::chrono_literals;

// The title stands for 6 seconds from the show's start: the first picture within the first
// 1.5 of them, the second in what is left.
constexpr std::chrono::milliseconds kFirstLimit = 1500ms, kAgainLimit = 4000ms;

TEST(TitleResizeTest, TheTitleIsDrawnAgainInTheNewFrame) {
  struct Resize {
    StageCase start;
    int columns, rows;
  };
  for (const Resize& r :
       {Resize{{Emulator::kXtermVt340, 100, 30, 11, "sixels", Protocol::kSixels}, 81, 25},
        Resize{{Emulator::kKitty, 100, 30, 11, nullptr, Protocol::kKitty}, 133, 41}}) {
    SCOPED_TRACE(Name(r.start) + ", then " + std::to_string(r.columns) + "x" +
                 std::to_string(r.rows));
    StageInstallation install;
    TerminalWindow window(Options(r.start, install));
    // The first picture drawn, right or not, before the window changes.
    TitleShown(window, r.start.protocol, kFirstLimit);
    ASSERT_TRUE(window.Resize(r.columns, r.rows)) << window.Log();
    const PictureMatch match = TitleShown(window, r.start.protocol, kAgainLimit);
    EXPECT_TRUE(match.Good()) << match.Describe() << "\n" << window.Log();
  }
}

}  // namespace
}  // namespace terminals
