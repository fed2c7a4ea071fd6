// The graphics controller behind ports 3CEh (index) and 3CFh (data): its nine registers, the
// four latches, and what a CPU read or write of the window does to the planes in each read and
// write mode. Every CPU read loads the latches with the byte of every plane at its offset;
// writes combine the CPU byte with them.
#pragma once

#include <array>
#include <cstdint>

#include "pc/emulated/display/ega_planes.h"
#include "pc/emulated/display/video_chip.h"
#include "pc/video_ports.h"

namespace pc::display {

class EgaGraphicsController {
 public:
  static constexpr std::uint8_t kCount = 9;

  explicit EgaGraphicsController(VideoChip chip) : chip_(chip) {}

  void SelectIndex(std::uint8_t index) { index_ = index & 0x0F; }
  std::uint8_t Index() const { return index_; }
  // A data write to an index that has no register is lost; a read of one gives 0.
  void WriteData(std::uint8_t value) { SetRegister(index_, value); }
  std::uint8_t ReadData() const { return Register(index_); }

  std::uint8_t Register(std::uint8_t index) const { return index < kCount ? registers_[index] : 0; }
  void SetRegister(std::uint8_t index, std::uint8_t value);

  // A CPU read of the window at a plane offset.
  std::uint8_t CpuRead(const EgaPlanes& planes, std::uint16_t offset);
  // A CPU write of the window at a plane offset; the planes that the sequencer's map mask
  // leaves out keep their bytes.
  void CpuWrite(EgaPlanes& planes, std::uint16_t offset, std::uint8_t value, std::uint8_t map_mask);

  const std::array<std::uint8_t, EgaPlanes::kCount>& Latches() const { return latches_; }
  // Alphanumeric or graphics (miscellaneous bit 0), and which CPU addresses reach the planes
  // (bits 2-3: 0 A0000h for 128 KiB, 1 A0000h for 64 KiB, 2 B0000h and 3 B8000h for 32 KiB).
  bool GraphicsMode() const { return (registers_[port::kGraphicsMiscellaneous] & 0x01) != 0; }
  std::uint8_t MemoryMap() const { return (registers_[port::kGraphicsMiscellaneous] >> 2) & 0x03; }

 private:
  // What write modes 0, 2 and 3 take for a plane: the (rotated) CPU byte or set/reset, then
  // combined with the plane's latch by the logical function, before the bit mask.
  std::uint8_t Source(std::uint8_t cpu, std::uint8_t rotated, int plane) const;
  std::uint8_t Combine(std::uint8_t source, int plane) const;

  VideoChip chip_;
  std::uint8_t index_ = 0;
  std::array<std::uint8_t, kCount> registers_{};
  std::array<std::uint8_t, EgaPlanes::kCount> latches_{};
};

}  // namespace pc::display
