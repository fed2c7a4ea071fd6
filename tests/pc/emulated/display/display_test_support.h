// An adapter model on a bench of its own: powered on over a data area, probed, called and
// watched as the machine and the programs would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "pc/bios_video.h"
#include "pc/emulated/address_space.h"
#include "pc/emulated/display/make_adapter.h"

namespace pc::display::testing {

inline constexpr std::string_view kAdapters[] = {"cga", "mda",      "hercules", "hercules-gated",
                                                 "ega", "ega-mono", "vga",      "vga-mono"};

class Bench {
 public:
  explicit Bench(std::string_view name, bool primary = true) : adapter_(MakeAdapter(name)) {
    EXPECT_NE(adapter_, nullptr) << name;
    adapter_->PowerOn(memory_, primary);
  }

  Adapter& adapter() { return *adapter_; }
  AddressSpace& memory() { return memory_; }

  // The bus: video memory that the adapter does not decode answers FFh.
  std::uint8_t ReadByte(std::uint32_t linear) { return adapter_->Read(linear).value_or(0xFF); }
  std::uint16_t ReadWord(std::uint32_t linear) {
    return static_cast<std::uint16_t>(ReadByte(linear) | ReadByte(linear + 1) << 8);
  }
  void WriteWord(std::uint32_t linear, std::uint16_t value) {
    adapter_->Write(linear, static_cast<std::uint8_t>(value));
    adapter_->Write(linear + 1, static_cast<std::uint8_t>(value >> 8));
  }
  // As the programs probe: save the word, write 55AAh, read it back, put the word back.
  bool Answers(FarPtr at) {
    const std::uint32_t linear = at.Linear();
    const std::uint16_t saved = ReadWord(linear);
    WriteWord(linear, 0x55AA);
    const bool answers = ReadWord(linear) == 0x55AA;
    WriteWord(linear, saved);
    return answers;
  }

  std::uint8_t In(std::uint16_t port, std::uint64_t now = 0) {
    std::optional<PortRead> read = adapter_->In(port, now);
    return read ? read->value : std::uint8_t{0xFF};
  }
  // Interrupt 10h; `handled` is what the BIOS answered.
  Registers Call(Registers regs, bool* handled = nullptr,
                 std::uint8_t alternate = bios_video::kNoDisplay) {
    const bool known = adapter_->VideoService(regs, memory_, alternate);
    if (handled != nullptr) *handled = known;
    return regs;
  }
  void SetMode(std::uint8_t mode) {
    Registers regs;
    regs.ax = mode;
    Call(regs);
  }

 private:
  AddressSpace memory_;
  std::unique_ptr<Adapter> adapter_;
};

}  // namespace pc::display::testing
