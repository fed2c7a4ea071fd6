/*
 * Locates the DOS programs and polls an emulator's screen; the table that Calibrate learns is what
 * WaitForText decodes with.
 */
#include "tests/support/dos/run_helpers.h"

namespace dosbox {

std::filesystem::path DosProgram(const std::string& name) {
  return std::filesystem::path(TALV_DOS_DIR) / (name + ".EXE");
}

std::optional<GlyphTable> Calibrate(EmulatorRun& run, int shown_colours) {
  std::optional<GlyphTable> glyphs;
  run.WaitForScreen([&glyphs, shown_colours](const RgbImage& image) {
    glyphs = GlyphTable::Learn(image, nullptr, shown_colours);
    return glyphs.has_value();
  });
  if (glyphs) run.PressKey("space");
  return glyphs;
}

std::optional<TextScreen> WaitForText(EmulatorRun& run, const GlyphTable& glyphs,
                                      const std::function<bool(const TextScreen&)>& wanted,
                                      std::chrono::milliseconds limit) {
  std::optional<TextScreen> screen;
  run.WaitForScreen(
      [&](const RgbImage& image) {
        screen = glyphs.Decode(image);
        return screen->problems.empty() && wanted(*screen);
      },
      limit);
  // The last screenshot decoded stays in `screen` even when the limit passed, so it is tested
  // again: without this, a timeout would hand back a screen that nobody wanted.
  if (screen && (!screen->problems.empty() || !wanted(*screen))) return std::nullopt;
  return screen;
}

}  // namespace dosbox
