// A display adapter of the machine, one model per kind of hardware: the video memory it
// decodes, the ports it answers (at the machine's time, for the bits that move with the beam),
// its BIOS's answers to interrupt 10h and its share of the BIOS data area, and what its display
// shows. A machine may carry two, a primary whose BIOS is the machine's video BIOS and an
// alternate.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/emulated/address_space.h"
#include "pc/emulated/display/picture.h"
#include "pc/emulated/display/port_read.h"
#include "pc/registers.h"

namespace pc::display {

class Adapter {
 public:
  virtual ~Adapter() = default;
  // The display combination code (pc::bios_video::kMda ... kVgaColour).
  virtual std::uint8_t DisplayCode() const = 0;
  // Power-on. The primary adapter's BIOS is the machine's video BIOS: it sets the BIOS data
  // area's video fields (equipment word bits 4-5, mode, columns, page size, cursor positions
  // and shape, active page, CRT controller base port, rows, EGA information byte) and clears
  // the screen of its initial mode (3, or 7 for a monochrome display). The alternate adapter
  // touches no BDA field.
  virtual void PowerOn(AddressSpace& memory, bool primary) = 0;
  // The CPU's access to video memory (linear A0000h..BFFFFh): nullopt / false where this
  // adapter decodes no memory at the address (the machine then answers FFh).
  virtual std::optional<std::uint8_t> Read(std::uint32_t linear) = 0;
  virtual bool Write(std::uint32_t linear, std::uint8_t value) = 0;
  // Ports at the machine's time, in microseconds since power-on; nullopt / false for a port
  // the adapter does not decode.
  virtual std::optional<PortRead> In(std::uint16_t port, std::uint64_t now_micros) = 0;
  virtual bool Out(std::uint16_t port, std::uint8_t value) = 0;
  // Interrupt 10h as this adapter's BIOS answers it (called for the primary only); `alternate`
  // is the other adapter's display code (kNoDisplay when there is none), for AX=1A00h. False
  // when the BIOS does not know the function: the registers are then left as they were, as an
  // unsupported call leaves them (AL unchanged for 1A00h, BL unchanged for 12h/BL=10h).
  virtual bool VideoService(Registers& regs, AddressSpace& memory, std::uint8_t alternate) = 0;
  virtual Picture Shown() const = 0;
};

}  // namespace pc::display
