// What the terminal PC sends for a graphics frame, and how long it takes: the title picture
// drawn whole, then a line of text (14 pixel rows) changing under it, for each kind of output
// and a few terminal sizes. The counters give the bytes of the whole frame and of one change.
#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "pc/term/graphics_renderer.h"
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
    const tools::TitlePicture picture =
        tools::DrawColourTitle({TALV_TITLE_FONT_FILE, TALV_TEXT_FONT_FILE});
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
void Draw(benchmark::State& state, const char* const* environment, int columns, int rows,
          bool whole) {
  const Frames& frames = TitleFrames();
  const int descriptor = memfd_create("frames", MFD_CLOEXEC);
  const pc::TerminalGeometry terminal{columns, rows, 10, 20};
  pc::GraphicsRenderer renderer(descriptor, terminal, std::nullopt, {}, environment);
  renderer.Draw(frames.title, kWidth, kHeight);
  state.counters["whole_bytes"] = static_cast<double>(Written(descriptor));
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

BENCHMARK_CAPTURE(Draw, symbols_80x25_change, kDirectColour, 80, 25, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, symbols_80x25_whole, kDirectColour, 80, 25, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, symbols_200x60_change, kDirectColour, 200, 60, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, symbols_200x60_whole, kDirectColour, 200, 60, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, symbols_256_80x25_change, kTmux, 80, 25, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, symbols_256_80x25_whole, kTmux, 80, 25, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, symbols_256_200x60_change, kTmux, 200, 60, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, symbols_256_200x60_whole, kTmux, 200, 60, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, sixels_80x25_change, kSixels, 80, 25, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, sixels_80x25_whole, kSixels, 80, 25, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, sixels_200x60_change, kSixels, 200, 60, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, sixels_200x60_whole, kSixels, 200, 60, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, kitty_80x25_change, kKitty, 80, 25, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, kitty_80x25_whole, kKitty, 80, 25, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, kitty_200x60_change, kKitty, 200, 60, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, kitty_200x60_whole, kKitty, 200, 60, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
