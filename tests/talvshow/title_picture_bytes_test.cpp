// What the title picture, as the simulated PC shows it, costs to send to a terminal: at most
// 250 KB for the first picture in each protocol at 100x30 cells of 9x18 pixels, and no redraw
// after a resize larger than the first picture.
#include <sys/mman.h>
#include <unistd.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "pc/sim/sim_pc.h"
#include "pc/term/pictures/graphics_renderer.h"
#include "talvshow/talvshow.h"
#include "tests/talvshow/title_installation.h"

namespace talv::testing {
namespace {

pc::display::Picture TheTitle() {
  pc::SimPc sim(pc::SimOptions::WithAdapters({"vga"}));
  InstallTitleShow(sim.drive());
  pc::display::Picture picture;
  sim.At(3.0, [&picture](pc::SimPc& s) { picture = s.Picture(); });
  sim.Run(&TalvshowMain, 60);
  return picture;
}

off_t Taken(int descriptor) {
  const off_t size = lseek(descriptor, 0, SEEK_CUR);
  lseek(descriptor, 0, SEEK_SET);
  EXPECT_EQ(ftruncate(descriptor, 0), 0);
  return size;
}

TEST(TitlePictureBytes, TheFirstPictureFitsARemoteLinkAndNoRedrawCostsMore) {
  const pc::display::Picture title = TheTitle();
  ASSERT_TRUE(title.graphics);
  static const char* const kEnvironment[] = {"TERM=xterm-256color", "COLORTERM=truecolor", nullptr};
  struct Case {
    pc::GraphicsKind kind;
    pc::TerminalGeometry terminal;
    pc::TerminalGeometry resized;
    off_t most_first;
  };
  const Case cases[] = {
      {pc::GraphicsKind::kSixels, {100, 30, 9, 18}, {99, 30, 9, 18}, 250'000},
      {pc::GraphicsKind::kKitty, {100, 30, 9, 18}, {99, 30, 9, 18}, 250'000},
      {pc::GraphicsKind::kSymbols, {100, 30, 9, 18}, {99, 30, 9, 18}, 250'000},
      // Larger terminals: the bound is the first picture, which no redraw may pass.
      {pc::GraphicsKind::kSixels, {200, 60, 10, 20}, {199, 59, 10, 20}, 0},
      {pc::GraphicsKind::kKitty, {384, 108, 10, 20}, {383, 107, 10, 20}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(pc::GraphicsKindName(c.kind)) + " " +
                 std::to_string(c.terminal.columns) + "x" + std::to_string(c.terminal.rows));
    const int descriptor = memfd_create("title", MFD_CLOEXEC);
    pc::GraphicsRenderer renderer(descriptor, c.terminal, c.kind, {}, kEnvironment);
    renderer.Draw(title.rgb, title.width, title.height);
    const off_t first = Taken(descriptor);
    EXPECT_GT(first, 0);
    if (c.most_first > 0) {
      EXPECT_LE(first, c.most_first);
    }
    // Drawn whole again at the same size, and at a size a cell smaller.
    renderer.Resize(c.terminal);
    renderer.Draw(title.rgb, title.width, title.height);
    EXPECT_LE(Taken(descriptor), first);
    renderer.Resize(c.resized);
    renderer.Draw(title.rgb, title.width, title.height);
    const off_t resized = Taken(descriptor);
    EXPECT_GT(resized, 0);
    EXPECT_LE(resized, first);
    RecordProperty(std::string(pc::GraphicsKindName(c.kind)) + "_first", std::to_string(first));
    close(descriptor);
  }
}

}  // namespace
}  // namespace talv::testing
