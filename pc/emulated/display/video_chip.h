// Which chip a graphics model stands for. The VGA's sequencer, graphics and attribute
// controllers are the EGA's with a few additions: every register reads back, write mode 3, and
// the attribute controller's colour select. The EGA's registers are write-only.
#pragma once

namespace pc::display {

enum class VideoChip { kEga, kVga };

}  // namespace pc::display
