// Settings of the terminal PC, as an emulator has them: they shape the machine that the
// programs run on, and the programs read none of them. They come from the environment:
//
//   TALV_DOS_VERSION  the DOS version that function 30h reports, "major.minor" (default
//                     "6.22"; "3.3" and "3.30" both mean 3.30).
//   TALV_ADAPTER      the display adapters the machine presents: one of cga, mda, hercules,
//                     hercules-gated, ega, ega-mono, vga (the default), vga-mono, or a pair of
//                     a colour and a monochrome one such as vga+mda, the primary first.
//   TALV_GRAPHICS     how the graphics modes are drawn: "symbols" (any terminal), "sixels" or
//                     "kitty"; by default whatever the terminal is found to show.
//   TALV_REPORT_FD    an inherited descriptor, one end of a stream socket, that the events
//                     which the program reports to the host go to, a byte each, and that the
//                     host's answers come from (talvlogin gives the lock one; see
//                     Pc::ReportToHost). Unset: they go nowhere.
//
// A value that cannot be read is reported and the default is used.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos_types.h"
#include "pc/term/terminal/graphics_kind.h"

namespace pc {

struct TermSettings {
  DosVersion dos_version{};
  std::vector<std::string> adapters = {"vga"};
  std::optional<GraphicsKind> graphics;  // nullopt: the terminal's detection decides
  std::optional<int> report_descriptor;
};

// "vga" -> {"vga"}; "vga+mda" -> {"vga", "mda"}. Nothing for an unknown name, more than two, or
// a pair of two colour or two monochrome adapters (they would answer at the same memory and
// ports).
std::optional<std::vector<std::string>> ParseAdapters(std::string_view text);

// "6.22" -> 6.22; "3.3" -> 3.30. Minor versions have two digits as DOS counts them.
std::optional<DosVersion> ParseDosVersion(std::string_view text);

// "5" -> 5 when descriptor 5 is open and a socket. Anything else (standard input, output or
// error; a terminal, a file) is refused: reports written there would land on the screen or in a
// file.
std::optional<int> ParseReportDescriptor(std::string_view text);

// Reads the environment. Problems are appended to `warnings`, one line each.
TermSettings TermSettingsFromEnvironment(std::string& warnings);

}  // namespace pc
