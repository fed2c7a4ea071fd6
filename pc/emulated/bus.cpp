/*
 * Routes each CPU access by linear address or port: memory outside the video window goes straight
 * to RAM, everything else is offered to the attached adapters in order. Reads end at the first
 * adapter that answers, while writes reach every adapter, as more than one may decode the same
 * address or port.
 */
#include "pc/emulated/bus.h"

#include <utility>

#include "pc/bios_video.h"

namespace pc {
namespace {

bool IsVideoMemory(std::uint32_t linear) {
  // The upper bound is exclusive: BFFFFh is still video memory, C0000h is RAM.
  return linear >= 0xA0000 && linear < 0xC0000;
}

}  // namespace

Bus::Bus(AddressSpace& memory, bool ram_in_video_window)
    : memory_(memory), ram_in_video_window_(ram_in_video_window) {}

void Bus::Attach(std::unique_ptr<display::Adapter> adapter) {
  adapters_.push_back(std::move(adapter));
}

std::uint8_t Bus::AlternateCode() const {
  return adapters_.size() > 1 ? adapters_[1]->DisplayCode() : bios_video::kNoDisplay;
}

// Where no adapter decodes an address of the video window nothing answers, or the RAM there.
std::uint8_t Bus::Read(FarPtr at) {
  const std::uint32_t linear = at.Linear();
  if (!IsVideoMemory(linear)) return memory_.Byte(at);
  for (auto& adapter : adapters_) {
    if (std::optional<std::uint8_t> value = adapter->Read(linear)) return *value;
  }
  return ram_in_video_window_ ? memory_.Byte(at) : 0xFF;
}

bool Bus::Write(FarPtr at, std::uint8_t value) {
  const std::uint32_t linear = at.Linear();
  if (!IsVideoMemory(linear)) {
    memory_.SetByte(at, value);
    return false;
  }
  bool taken = false;
  // The call stands left of the || so that short-circuiting cannot skip an adapter after an
  // earlier one took the byte.
  for (auto& adapter : adapters_) taken = adapter->Write(linear, value) || taken;
  // RAM under the window changes only where no adapter took the byte.
  if (!taken && ram_in_video_window_) memory_.SetByte(at, value);
  return taken;
}

std::optional<display::PortRead> Bus::In(std::uint16_t port, std::uint64_t micros) {
  for (auto& adapter : adapters_) {
    if (std::optional<display::PortRead> read = adapter->In(port, micros)) return read;
  }
  return std::nullopt;
}

bool Bus::Out(std::uint16_t port, std::uint8_t value) {
  bool taken = false;
  for (auto& adapter : adapters_) taken = adapter->Out(port, value) || taken;
  return taken;
}

}  // namespace pc
