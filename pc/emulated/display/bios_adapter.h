// An adapter with the part of interrupt 10h that every video BIOS of the models has, kept in
// the BIOS data area: set mode (00h), cursor shape (01h), cursor position (02h) and reading it
// back (03h), get mode (0Fh). For the CGA, the MDA and the Hercules card these are the
// motherboard BIOS's functions and all it knows; the EGA and the VGA bring a BIOS of their own
// that knows more (ExtendedService).
#pragma once

#include <cstdint>
#include <optional>

#include "pc/emulated/display/adapter.h"
#include "pc/emulated/display/crt_controller.h"

namespace pc::display {

class BiosAdapter : public Adapter {
 public:
  void PowerOn(AddressSpace& memory, bool primary) override;
  bool VideoService(Registers& regs, AddressSpace& memory, std::uint8_t alternate) override;

 protected:
  // What a mode set leaves in the data area besides the mode, 80 columns, page 0 and the
  // cursors at home.
  struct ModeFields {
    std::uint16_t page_size = 0x1000;
    std::uint16_t cursor_shape = 0;
    // An EGA or VGA BIOS: its information byte (bit 7 is the mode set's) and 25 rows.
    std::optional<std::uint8_t> ega_info;
  };

  BiosAdapter(CrtController::Chip chip, std::uint16_t crt_base) : crtc_(chip, crt_base) {}

  // The card as it comes up, before its BIOS sets the initial mode.
  virtual void Reset() = 0;
  virtual std::uint8_t InitialMode() const = 0;
  virtual std::uint16_t EquipmentVideo() const = 0;  // bits 4-5 of the equipment word
  // The hardware set up for a mode, its screen cleared unless `keep_memory`; nullopt for a
  // mode the adapter does not have, which the BIOS then ignores.
  virtual std::optional<ModeFields> LoadMode(std::uint8_t mode, bool keep_memory) = 0;
  // Functions beyond the common ones, tried first; false for a function the BIOS does not know.
  virtual bool ExtendedService(Registers& regs, AddressSpace& memory, std::uint8_t alternate) {
    (void)regs, (void)memory, (void)alternate;
    return false;
  }
  // AL of function 0Fh.
  virtual std::uint8_t ModeReported(const AddressSpace& memory) const;

  std::uint8_t mode() const { return mode_; }

  CrtController crtc_;

 private:
  // `memory` is null for the alternate adapter, whose mode sets touch no data area.
  void SetMode(std::uint8_t mode, bool keep_memory, AddressSpace* memory);

  std::uint8_t mode_ = 0;
};

}  // namespace pc::display
