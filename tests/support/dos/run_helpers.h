// What the proofs in every emulator share: our DOS programs by name, and a run that starts with
// CALIBRAT so that its screens can be decoded.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "tests/harness/emulators/emulator_run.h"
#include "tests/harness/images/text_screenshot.h"

namespace dosbox {

using namespace harness;

std::filesystem::path DosProgram(const std::string& name);  // TALV_DOS_DIR/NAME.EXE

// For a run whose first command is CALIBRAT: waits for its screen, learns the glyphs from it
// (its colours show as 16, or as 3 on a monochrome display) and ends it with a key. Nothing when
// the screen never came.
std::optional<GlyphTable> Calibrate(EmulatorRun& run, int shown_colours = 16);

// Screenshots, decoded, until one satisfies the test (and decodes whole).
std::optional<TextScreen> WaitForText(EmulatorRun& run, const GlyphTable& glyphs,
                                      const std::function<bool(const TextScreen&)>& wanted,
                                      std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace dosbox
