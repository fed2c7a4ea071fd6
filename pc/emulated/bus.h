// The machine's bus: what a memory access or an I/O port access of the CPU reaches. Video
// memory (A0000h-BFFFFh) and the ports are the display adapters'; every other address is RAM.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "pc/emulated/address_space.h"
#include "pc/emulated/display/adapter.h"
#include "pc/emulated/display/port_read.h"
#include "pc/far_ptr.h"

namespace pc {

class Bus {
 public:
  // `ram_in_video_window`: RAM answers where no adapter decodes the video window (see
  // MachineOptions). The memory outlives the bus.
  Bus(AddressSpace& memory, bool ram_in_video_window);

  // The adapters are attached at power-on, the primary first.
  void Attach(std::unique_ptr<display::Adapter> adapter);
  bool HasAdapter() const { return !adapters_.empty(); }
  display::Adapter& Primary() { return *adapters_.front(); }
  const display::Adapter& Primary() const { return *adapters_.front(); }
  // The display code of the adapter beside the primary, for the display combination call.
  std::uint8_t AlternateCode() const;

  std::uint8_t Read(FarPtr at);
  // True when the byte went into video memory.
  bool Write(FarPtr at, std::uint8_t value);
  // The first adapter that decodes the port answers, at the bus's time; nullopt: none does.
  std::optional<display::PortRead> In(std::uint16_t port, std::uint64_t micros);
  // True when an adapter took the byte.
  bool Out(std::uint16_t port, std::uint8_t value);

 private:
  AddressSpace& memory_;
  bool ram_in_video_window_;
  std::vector<std::unique_ptr<display::Adapter>> adapters_;  // the primary first
};

}  // namespace pc
