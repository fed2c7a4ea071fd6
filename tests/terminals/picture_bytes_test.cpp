// What the title picture costs on the line: the bytes of the first screen of the show (the
// picture and the little around it) and of its redraw after a resize, for each way of drawing
// it, in a pseudo-terminal of 100x30 cells of 9x18 pixels, 200x60 of 10x20, and 3840x2160
// pixels. The figures are printed for the README; the first picture in sixels and in kitty's
// graphics must fit in 250 KB at 100x30, and no redraw may cost more than the first picture.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "tests/harness/terminals/pty_program.h"
#include "tests/terminals/picture_output.h"
#include "tests/terminals/stage_installation.h"

namespace terminals {

using namespace harness;
namespace {

using namespace std::chrono_literals;

// The picture has been sent when it has ended and the program has then been quiet this long;
// the title stands for 6 seconds, so the first picture and the redraw both come within it.
constexpr std::chrono::milliseconds kQuiet = 1000ms, kFirstLimit = 3500ms, kRedrawLimit = 2500ms;
constexpr std::size_t kFirstPictureBudget = 250 * 1024;

struct Size {
  const char* name;
  PtySize size;
  PtySize resized;  // a column fewer
};

TEST(PictureBytesTest, TheFirstPictureAndARedrawAfterAResizeForEachWayOfDrawing) {
  const Size sizes[] = {
      {"100x30, 9x18 cells", {100, 30, 900, 540}, {99, 30, 891, 540}},
      {"200x60, 10x20 cells", {200, 60, 2000, 1200}, {199, 60, 1990, 1200}},
      {"3840x2160 pixels, 10x20 cells", {384, 108, 3840, 2160}, {383, 108, 3830, 2160}},
  };
  std::printf("%-8s %-32s %12s %12s\n", "drawing", "terminal", "first", "redraw");
  for (const char* graphics : {"sixels", "kitty", "symbols"}) {
    for (const Size& s : sizes) {
      SCOPED_TRACE(std::string(graphics) + " at " + s.name);
      StageInstallation install;
      PtyProgram program(install.dir(), "TALVSHOW.EXE",
                         {{"TERM", "xterm-256color"}, {"TALV_GRAPHICS", graphics}}, s.size);
      const auto whole = [graphics](const std::string& out) {
        return HoldsWholePicture(out, graphics);
      };
      const std::string first = program.ReadUntilQuiet(kQuiet, kFirstLimit, whole);
      program.Resize(s.resized);
      const std::string redraw = program.ReadUntilQuiet(kQuiet, kRedrawLimit, whole);
      std::printf("%-8s %-32s %12zu %12zu\n", graphics, s.name, first.size(), redraw.size());
      ASSERT_TRUE(whole(first)) << "no whole picture in " << first.size() << " bytes";
      ASSERT_TRUE(whole(redraw)) << "no whole redraw in " << redraw.size() << " bytes";
      EXPECT_LE(redraw.size(), first.size());
      if (s.size.columns == 100 && std::string(graphics) != "symbols") {
        EXPECT_LE(first.size(), kFirstPictureBudget);
      }
    }
  }
}

}  // namespace
}  // namespace terminals
