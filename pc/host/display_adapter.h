// A display adapter as the machine sees it: the video memory it decodes, the ports it answers,
// the BIOS video services (interrupt 10h) and the data area fields it sets up. One model per
// kind of hardware; a machine may carry more than one.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/host/address_space.h"
#include "pc/registers.h"

namespace pc {

class DisplayAdapter {
 public:
  virtual ~DisplayAdapter() = default;

  // Power-on: the adapter's share of the BIOS data area (equipment bits, mode, columns, CRT
  // base port) and its video memory cleared for the initial mode.
  virtual void Reset(AddressSpace& memory) = 0;
  // Whether a memory probe at this linear address finds memory that answers.
  virtual bool Decodes(std::uint32_t linear) const = 0;
  // Ports: nullopt when the adapter does not answer the port.
  virtual std::optional<std::uint8_t> In(std::uint16_t port) = 0;
  virtual bool Out(std::uint16_t port, std::uint8_t value) = 0;
  // Interrupt 10h. Returns false when the adapter's BIOS does not know the function (the
  // registers are then left as they were, as an unsupported call leaves them).
  virtual bool VideoService(Registers& regs, AddressSpace& memory) = 0;
  // Segment of the text screen in the current mode.
  virtual std::uint16_t TextSegment() const = 0;
};

}  // namespace pc
