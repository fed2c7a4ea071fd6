// A terminal of the stage as a user sets it up, and TALVSHOW in it with the graphics found by
// the terminal PC itself or asked for.
#pragma once

#include <string>

#include "tests/harness/terminals/terminal_window.h"
#include "tests/terminals/stage_geometry.h"
#include "tests/terminals/stage_installation.h"

namespace terminals {

using namespace harness;

struct StageCase {
  Emulator emulator;
  int columns, rows, points;
  const char* graphics;  // TALV_GRAPHICS; nullptr: found by the terminal PC
  Protocol protocol;     // what the terminal must get either way
};

inline std::string Name(const StageCase& c) {
  return EmulatorName(c.emulator) + " " + std::to_string(c.columns) + "x" + std::to_string(c.rows) +
         " at " + std::to_string(c.points) + "pt, " +
         (c.graphics == nullptr ? std::string("found by itself")
                                : "asked for " + std::string(c.graphics));
}

inline TerminalOptions Options(const StageCase& c, const StageInstallation& install) {
  TerminalOptions options{c.emulator, c.columns, c.rows, c.points, install.dir(), "./TALVSHOW.EXE"};
  if (c.graphics != nullptr) options.environment["TALV_GRAPHICS"] = c.graphics;
  return options;
}

}  // namespace terminals
