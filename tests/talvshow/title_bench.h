// The simulated PC as the title effects' tests use it: a machine that records video writes and
// status port reads (and can stand in for a BIOS without EGA), a watcher on the timer tick that
// the effect chains to, and screens filled with a marker that shows which cells were written.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "pc/bios_data_area.h"
#include "pc/bios_video.h"
#include "pc/interrupt_vectors.h"
#include "pc/sim/sim_pc.h"
#include "pc/video_ports.h"
#include "talvshow/text_video.h"

namespace talv::testing {

// Where the effects write on a colour EGA or VGA, as TextVideoFor gives it: at once.
inline constexpr TextVideo kColourTextVideo{pc::bios_video::kColourTextSegment, 0};

class RecordingPc : public pc::SimPc {
 public:
  struct Write {
    pc::FarPtr at;
    std::uint16_t value = 0;
    bool interrupts = true;        // enabled when the write was made
    std::size_t status_reads = 0;  // of the colour status port, before the write
  };
  struct StatusRead {
    std::uint8_t value = 0;
    bool interrupts = true;
  };

  std::vector<Write> writes;
  std::vector<StatusRead> status_reads;
  // Values the colour status port (3DAh) answers first; after them it alternates 0 and 1.
  std::deque<std::uint8_t> status_script;
  // False: interrupt 10h answers as a BIOS without EGA or VGA, leaving 12h/BL=10h unchanged.
  bool ega_bios = true;

  std::uint8_t InPort(std::uint16_t port) override {
    const bool interrupts = InterruptsEnabled();
    std::uint8_t value = SimPc::InPort(port);
    if (port != pc::port::kColourStatus) return value;
    if (!status_script.empty()) {
      value = status_script.front();
      status_script.pop_front();
    } else {
      value = next_status_;
      next_status_ ^= pc::port::kStatusDisplayDisabled;
    }
    status_reads.push_back({value, interrupts});
    return value;
  }

  void PokeWord(pc::FarPtr at, std::uint16_t value) override {
    writes.push_back({at, value, InterruptsEnabled(), status_reads.size()});
    SimPc::PokeWord(at, value);
  }

  void VideoService(pc::Registers& regs) override {
    if (!ega_bios && regs.ah() == pc::bios_video::kEgaInformation) {
      pc::Registers asked = regs;  // the call is made, its answer not seen
      SimPc::VideoService(asked);
      return;
    }
    SimPc::VideoService(regs);
  }

  // The equipment word as a BIOS with an 80x25 monochrome display sets it.
  void SayMonochrome() {
    const std::uint16_t equipment = PeekWord(pc::bda::At(pc::bda::kEquipment));
    PokeWord(pc::bda::At(pc::bda::kEquipment),
             static_cast<std::uint16_t>(equipment | pc::bda::kEquipmentMono80));
  }

 private:
  std::uint8_t next_status_ = 0;
};

// Stands on the timer tick before the effect hooks it, so that the effect chains to it: sees
// every tick after the effect's pass.
struct TickWatch {
  pc::FarPtr previous;
  int ticks = 0;
  std::function<void()> on_tick;

  void Install(pc::Pc& pc) {
    previous = pc.DosGetVector(pc::vector::kTimerTick);
    pc.DosSetVector(pc::vector::kTimerTick, pc.HandlerAddress(&Handle, this));
  }
  static void Handle(pc::Pc& pc, pc::Registers& regs, void* context) {
    auto& self = *static_cast<TickWatch*>(context);
    ++self.ticks;
    if (self.on_tick) self.on_tick();
    pc.CallVector(self.previous, regs);
  }
};

// Lets the program idle until that many timer ticks have passed.
inline void WaitTicks(pc::SimPc& sim, std::uint32_t ticks) {
  const std::uint32_t until = sim.TickCount() + ticks;
  while (sim.TickCount() < until) sim.DosGetTime();
}

inline constexpr std::uint8_t kMarker = 'X';
inline constexpr std::uint8_t kMarkerAttribute = 0x70;
inline constexpr std::uint16_t kMarkerCell = kMarkerAttribute << 8 | kMarker;

// Every cell of page 0 holds the marker.
inline void FillWithMarker(pc::Pc& pc) {
  for (std::uint16_t cell = 0; cell < pc::TextScreen::kRows * pc::TextScreen::kColumns; ++cell) {
    pc.PokeWord(
        pc::FarPtr{pc::bios_video::kColourTextSegment, static_cast<std::uint16_t>(cell * 2)},
        kMarkerCell);
  }
}

inline bool Marked(const pc::TextScreen& screen, int row, int column) {
  return screen.Character(row, column) == kMarker &&
         screen.Attribute(row, column) == kMarkerAttribute;
}

// Cells of a rectangle that no longer hold the marker.
inline int WrittenCells(const pc::TextScreen& screen, int top, int left, int bottom, int right) {
  int written = 0;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column)
      written += Marked(screen, row, column) ? 0 : 1;
  }
  return written;
}

}  // namespace talv::testing
