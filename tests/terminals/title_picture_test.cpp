// The stage of the terminals: the installed TALVSHOW started in xterm as a VT340, mlterm and
// kitty as a user starts it, with the graphics found by the terminal PC itself or asked for.
// Their windows must show the title as the simulated PC's planes hold it, 4:3 and centred in
// whole cells, at every window and font size tried (odd widths among them).
#include <gtest/gtest.h>

#include <chrono>

#include "tests/terminals/title_frame.h"

namespace terminals {
namespace {

using namespace std::chrono_literals;

// The title stands for 6 seconds from the show's start.
constexpr std::chrono::milliseconds kTitleLimit = 5500ms;

void ExpectTheTitle(const StageCase& c) {
  SCOPED_TRACE(Name(c));
  StageInstallation install;
  TerminalWindow window(Options(c, install));
  const PictureMatch match = TitleShown(window, c.protocol, kTitleLimit);
  EXPECT_TRUE(match.Good()) << match.Describe() << "\n" << window.Log();
}

TEST(TitleInTerminalsTest, XtermAsAVt340ShowsTheTitleInSixelsAskedFor) {
  for (const StageCase& c :
       {StageCase{Emulator::kXtermVt340, 100, 30, 11, "sixels", Protocol::kSixels},
        StageCase{Emulator::kXtermVt340, 81, 25, 11, "sixels", Protocol::kSixels},
        StageCase{Emulator::kXtermVt340, 133, 41, 9, "sixels", Protocol::kSixels}}) {
    ExpectTheTitle(c);
  }
}

TEST(TitleInTerminalsTest, XtermAsAVt340ShowsTheTitleInSixelsFoundByItself) {
  for (const StageCase& c :
       {StageCase{Emulator::kXtermVt340, 100, 30, 11, nullptr, Protocol::kSixels},
        StageCase{Emulator::kXtermVt340, 87, 27, 13, nullptr, Protocol::kSixels}}) {
    ExpectTheTitle(c);
  }
}

TEST(TitleInTerminalsTest, MltermShowsTheTitleInSixels) {
  for (const StageCase& c :
       {StageCase{Emulator::kMlterm, 100, 30, 11, nullptr, Protocol::kSixels},
        StageCase{Emulator::kMlterm, 81, 25, 12, nullptr, Protocol::kSixels},
        StageCase{Emulator::kMlterm, 133, 41, 10, "sixels", Protocol::kSixels}}) {
    ExpectTheTitle(c);
  }
}

TEST(TitleInTerminalsTest, KittyShowsTheTitleInItsGraphicsFoundByItself) {
  for (const StageCase& c : {StageCase{Emulator::kKitty, 100, 30, 11, nullptr, Protocol::kKitty},
                             StageCase{Emulator::kKitty, 81, 25, 12, nullptr, Protocol::kKitty},
                             StageCase{Emulator::kKitty, 133, 41, 10, nullptr, Protocol::kKitty}}) {
    ExpectTheTitle(c);
  }
}

}  // namespace
}  // namespace terminals
