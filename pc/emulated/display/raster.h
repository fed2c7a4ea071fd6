// The beam's sweep over a display, which the status ports report. A line is its displayed
// part, then the horizontal retrace; a frame is its displayed lines, then the vertical blank
// within which the vertical sync lies. At power-on the beam stands at the first displayed dot
// of a frame, and it sweeps at the display's rates for ever: the status bits are a function of
// the machine's time alone.
#pragma once

#include <cstdint>

#include "pc/emulated/display/port_read.h"

namespace pc::display {

struct Beam {
  bool horizontal_blank = false;  // past the displayed part of the line
  bool vertical_blank = false;    // on a line past the displayed ones
  bool vertical_sync = false;

  bool Displayed() const { return !horizontal_blank && !vertical_blank; }
};

struct Raster {
  std::uint32_t line_nanos;       // a whole line, retrace included
  std::uint32_t displayed_nanos;  // its displayed part, from its start
  std::uint16_t lines;            // a whole frame
  std::uint16_t displayed_lines;
  std::uint16_t sync_start;  // the first line of the vertical sync, and how many it lasts
  std::uint16_t sync_lines;

  // A status port's bits for a position of the beam.
  using Status = std::uint8_t (*)(const Beam& beam);

  Beam At(std::uint64_t micros) const;
  // The status now, and the first microsecond at which it has changed (nullopt if the beam
  // never changes it).
  PortRead Read(std::uint64_t micros, Status status) const;
  double LineRateHz() const { return 1e9 / line_nanos; }
  double FrameRateHz() const { return 1e9 / (static_cast<double>(line_nanos) * lines); }
};

// The rasters of the displays that the models drive, from the dot clocks and the CRT
// controller values of their modes.
// CGA, 80 columns: 14.318 MHz, 912 dots a line of which 640 shown; 262 lines of which 200
// shown, the sync from line 224 for 16 lines (15.7 kHz, 59.9 Hz).
inline constexpr Raster kCgaRaster{63'695, 44'698, 262, 200, 224, 16};
// Monochrome display on an MDA or an EGA: 16.257 MHz, 882 dots of which 720 shown; 370 lines
// of which 350 shown, the sync from line 350 for 16 lines (18.4 kHz, 49.8 Hz).
inline constexpr Raster kMonochromeRaster{54'254, 44'289, 370, 350, 350, 16};
// The Hercules card's display as the model has it: the MDA's lines swept at 60 Hz instead of
// 50. At 50 Hz the vertical sync (bit 7 of 3BAh) stays put for 19 ms at a time, longer than the
// 16 ms that the programs' probe watches it (256 x 64 reads at a microsecond each); at 60 Hz it
// moves at least every 15.95 ms.
inline constexpr Raster kHerculesRaster{45'045, 36'772, 370, 350, 350, 16};
// Enhanced colour display on an EGA, 350 lines: 16.257 MHz, 744 dots of which 640 shown; 365
// lines, the sync from line 350 for 13 (21.9 kHz, 59.9 Hz).
inline constexpr Raster kEgaColourRaster{45'765, 39'368, 365, 350, 350, 13};
// VGA, text modes: 28.322 MHz, 900 dots of which 720 shown; 449 lines of which 400 shown, the
// sync from line 412 for 2 (31.5 kHz, 70 Hz).
inline constexpr Raster kVgaTextRaster{31'778, 25'422, 449, 400, 412, 2};
// VGA, the 640 by 350 graphics modes: 25.175 MHz, 800 dots of which 640 shown; 449 lines of
// which 350 shown, the sync from line 387 for 2.
inline constexpr Raster kVgaGraphicsRaster{31'778, 25'422, 449, 350, 387, 2};

}  // namespace pc::display
