// The sequencer's registers behind ports 3C4h (index) and 3C5h (data). Of them the graphics
// model acts on the map mask, which planes a CPU write reaches; the memory mode is kept as
// written, the model addressing the planes as the graphics modes do (sequential, no odd/even
// and no chain 4), and so are the reset, clocking mode and character map select.
#pragma once

#include <array>
#include <cstdint>

#include "pc/video_ports.h"
namespace pc::display {

class EgaSequencer {
 public:
  static constexpr std::uint8_t kCount = 5;

  void SelectIndex(std::uint8_t index) { index_ = index & 0x07; }
  std::uint8_t Index() const { return index_; }
  // A data write to an index that has no register is lost; a read of one gives 0.
  void WriteData(std::uint8_t value) { SetRegister(index_, value); }
  std::uint8_t ReadData() const { return Register(index_); }

  std::uint8_t Register(std::uint8_t index) const { return index < kCount ? registers_[index] : 0; }
  void SetRegister(std::uint8_t index, std::uint8_t value);

  std::uint8_t MapMask() const { return registers_[port::kSequencerMapMask]; }

 private:
  std::uint8_t index_ = 0;
  std::array<std::uint8_t, kCount> registers_{};
};

}  // namespace pc::display
