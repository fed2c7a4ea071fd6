// What the terminal PC sends for a graphics frame, and how long it takes: the title picture
// drawn whole, then a line of text (14 pixel rows) changing under it, for each kind of output
// and a few terminal sizes. The counters give the bytes of the whole frame and of one change.
#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "pc/term/pictures/graphics_renderer.h"
#include "tools/title_scene.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 350;

struct Frames {
  std::vector<std::uint8_t> title;
  std::vector<std::uint8_t> changed;  // a line of text below the title lit in gold
};

const Frames& TitleFrames() {
  static const Frames frames = [] {
    const tools::TitlePicture picture = tools::DrawColourTitle({TALV_TITLE_FONT, TALV_TEXT_FONT});
    Frames made;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const tools::Rgb colour = picture.palette[picture.image.at(x, y)];
        const bool lit = y >= 320 && y < 334 && x >= 200 && x < 440 && (x / 4 + y) % 3 == 0;
        for (std::vector<std::uint8_t>* frame : {&made.title, &made.changed}) {
          const tools::Rgb shown =
              frame == &made.changed && lit ? tools::Rgb{255, 255, 85} : colour;
          frame->insert(frame->end(), {shown.r, shown.g, shown.b});
        }
      }
    }
    return made;
  }();
  return frames;
}

off_t Written(int descriptor) {
  const off_t size = lseek(descriptor, 0, SEEK_CUR);
  lseek(descriptor, 0, SEEK_SET);
  if (ftruncate(descriptor, 0) != 0) return -1;
  return size;
}

const char* const kDirectColour[] = {"TERM=xterm-256color", "COLORTERM=truecolor", nullptr};
const char* const kTmux[] = {"TERM=tmux-256color", "TMUX=/tmp/tmux-0/default,1,0", nullptr};
const char* const kSixels[] = {"TERM=foot", nullptr};
const char* const kKitty[] = {"TERM=xterm-kitty", nullptr};

// Each iteration draws a change of one line of text, or with `whole` the whole frame afresh.
// The counters: the first picture, a redraw after the terminal has lost a column, a change of
// one line of text, and a frame like the last.
void Draw(benchmark::State& state, const char* const* environment, pc::TerminalGeometry terminal,
          bool whole) {
  const Frames& frames = TitleFrames();
  const int descriptor = memfd_create("frames", MFD_CLOEXEC);
  pc::GraphicsRenderer renderer(descriptor, terminal, std::nullopt, {}, environment);
  renderer.Draw(frames.title, kWidth, kHeight);
  state.counters["first_bytes"] = static_cast<double>(Written(descriptor));
  pc::TerminalGeometry narrower = terminal;
  --narrower.columns;
  renderer.Resize(narrower);
  renderer.Draw(frames.title, kWidth, kHeight);
  state.counters["resize_bytes"] = static_cast<double>(Written(descriptor));
  renderer.Resize(terminal);
  renderer.Draw(frames.title, kWidth, kHeight);
  Written(descriptor);
  renderer.Draw(frames.changed, kWidth, kHeight);
  state.counters["change_bytes"] = static_cast<double>(Written(descriptor));
  renderer.Draw(frames.changed, kWidth, kHeight);
  state.counters["same_bytes"] = static_cast<double>(Written(descriptor));
  bool changed = false;
  for (auto _ : state) {
    changed = !changed;
    if (whole) renderer.Resize(terminal);
    renderer.Draw(changed ? frames.title : frames.changed, kWidth, kHeight);
    Written(descriptor);
  }
  state.SetLabel(std::string(pc::GraphicsKindName(renderer.kind())));
  close(descriptor);
}

// 100x30 of 9x18 cells, 200x60 of 10x20, and 3840x2160 pixels as 384x108 cells of 10x20.
constexpr pc::TerminalGeometry kSmall{100, 30, 9, 18};
constexpr pc::TerminalGeometry kLarge{200, 60, 10, 20};
constexpr pc::TerminalGeometry kHuge{384, 108, 10, 20};
// tmux tells no cell size.
constexpr pc::TerminalGeometry kSmallUnknown{100, 30, 0, 0};

#define TALV_DRAW(name, environment, terminal)                         \
  BENCHMARK_CAPTURE(Draw, name##_change, environment, terminal, false) \
      ->Unit(benchmark::kMillisecond);                                 \
  BENCHMARK_CAPTURE(Draw, name##_whole, environment, terminal, true)->Unit(benchmark::kMillisecond)

TALV_DRAW(symbols_100x30, kDirectColour, kSmall);
TALV_DRAW(symbols_200x60, kDirectColour, kLarge);
TALV_DRAW(symbols_3840x2160, kDirectColour, kHuge);
TALV_DRAW(symbols_256_100x30, kTmux, kSmallUnknown);
TALV_DRAW(sixels_100x30, kSixels, kSmall);
TALV_DRAW(sixels_200x60, kSixels, kLarge);
TALV_DRAW(sixels_3840x2160, kSixels, kHuge);
TALV_DRAW(kitty_100x30, kKitty, kSmall);
TALV_DRAW(kitty_200x60, kKitty, kLarge);
TALV_DRAW(kitty_3840x2160, kKitty, kHuge);

}  // namespace

BENCHMARK_MAIN();
