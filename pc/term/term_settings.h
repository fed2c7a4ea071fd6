// Settings of the terminal PC, as an emulator has them: they shape the machine that the
// programs run on, and the programs read none of them. They come from the environment:
//
//   TALV_DOS_VERSION  the DOS version that function 30h reports, "major.minor" (default
//                     "6.22"; "3.3" and "3.30" both mean 3.30).
//   TALV_ADAPTER      the display adapter the machine presents. Only the colour text
//                     adapter exists so far; the variable is read and otherwise unused.
//   TALV_GRAPHICS     how the graphics modes are drawn: "symbols" (any terminal), "sixels" or
//                     "kitty"; by default whatever the terminal is found to show.
//
// A value that cannot be read is reported and the default is used.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pc/dos_types.h"
#include "pc/term/graphics_kind.h"

namespace pc {

struct TermSettings {
  DosVersion dos_version{};
  std::string adapter;                   // as given; empty for the default
  std::optional<GraphicsKind> graphics;  // nullopt: the terminal's detection decides
};

// "6.22" -> 6.22; "3.3" -> 3.30. Minor versions have two digits as DOS counts them.
std::optional<DosVersion> ParseDosVersion(std::string_view text);

// Reads the environment. Problems are appended to `warnings`, one line each.
TermSettings TermSettingsFromEnvironment(std::string& warnings);

}  // namespace pc
