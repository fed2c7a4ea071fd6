#include "pc/emulated/display/raster.h"

namespace pc::display {
namespace {

Beam BeamOn(const Raster& raster, std::uint32_t line, bool horizontal_blank) {
  return Beam{horizontal_blank, line >= raster.displayed_lines,
              line >= raster.sync_start && line < raster.sync_start + raster.sync_lines};
}

}  // namespace

Beam Raster::At(std::uint64_t micros) const {
  const std::uint64_t in_frame = micros * 1000 % (std::uint64_t{line_nanos} * lines);
  return BeamOn(*this, static_cast<std::uint32_t>(in_frame / line_nanos),
                in_frame % line_nanos >= displayed_nanos);
}

PortRead Raster::Read(std::uint64_t micros, Status status) const {
  const std::uint64_t now = micros * 1000;
  const std::uint64_t in_frame = now % (std::uint64_t{line_nanos} * lines);
  auto line = static_cast<std::uint32_t>(in_frame / line_nanos);
  bool blank = in_frame % line_nanos >= displayed_nanos;
  const std::uint8_t value = status(BeamOn(*this, line, blank));

  // Walk the edges of the sweep (the end of a line's displayed part, the start of the next
  // line) until one gives another status; two frames are more than enough. `edge` is the last
  // one passed.
  std::uint64_t edge =
      now - in_frame + std::uint64_t{line} * line_nanos + (blank ? displayed_nanos : 0);
  for (std::uint32_t step = 0; step < 4u * lines; ++step) {
    if (blank) {
      edge += line_nanos - displayed_nanos;
      line = line + 1 == lines ? 0 : line + 1;
    } else {
      edge += displayed_nanos;
    }
    blank = !blank;
    if (status(BeamOn(*this, line, blank)) != value) return PortRead{value, (edge + 999) / 1000};
  }
  return PortRead{value, std::nullopt};
}

}  // namespace pc::display
