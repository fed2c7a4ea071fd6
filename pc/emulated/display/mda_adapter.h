// The MDA and the Hercules Graphics Card, which is an MDA with more memory and a graphics mode,
// both with the monochrome display, in text mode 7 (the motherboard BIOS knows no other).
//
// MDA: 4 KiB at B0000h, repeated up to B7FFFh; the 6845 at 3B4h/3B5h (and its aliases from
// 3B0h), the mode control register at 3B8h, the status at 3BAh: bit 0 in the horizontal
// retrace, bit 3 the video signal (taken as lit over the whole displayed area), at 18.4 kHz and
// 49.8 Hz; the other bits are not driven and read as 1, so bit 7 never changes.
//
// Hercules: 64 KiB at B0000h and the configuration switch at 3BFh (bit 0 allows the graphics
// mode, bit 1 maps the upper 32 KiB at B8000h, which is off at power-on so that the card can sit
// beside a colour adapter). Its status drives bits 4-6 as 0 (the card's identity) and bit 7 as
// the vertical sync, 0 during the sync. The gated variant, like cards that keep all but the
// first 4 KiB off until graphics is allowed, answers from B1000h to B7FFFh only while bit 0 of
// the configuration is set.
//
// The picture is the text of page 0, blank while the mode control turns the video off; the
// Hercules graphics mode is not drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/emulated/display/bios_adapter.h"

namespace pc::display {

class MdaAdapter : public BiosAdapter {
 public:
  enum class Card { kMda, kHercules, kHerculesGated };

  explicit MdaAdapter(Card card = Card::kMda);

  std::uint8_t DisplayCode() const override;
  std::optional<std::uint8_t> Read(std::uint32_t linear) override;
  bool Write(std::uint32_t linear, std::uint8_t value) override;
  std::optional<PortRead> In(std::uint16_t port, std::uint64_t now_micros) override;
  bool Out(std::uint16_t port, std::uint8_t value) override;
  Picture Shown() const override;

 private:
  void Reset() override;
  std::uint8_t InitialMode() const override;
  std::uint16_t EquipmentVideo() const override;
  std::optional<ModeFields> LoadMode(std::uint8_t mode, bool keep_memory) override;

  bool Hercules() const { return card_ != Card::kMda; }
  // The byte of video memory that a linear address reaches, if any.
  std::uint8_t* At(std::uint32_t linear);

  Card card_;
  std::vector<std::uint8_t> memory_;
  std::uint8_t mode_control_ = 0;
  std::uint8_t configuration_ = 0;
};

}  // namespace pc::display
