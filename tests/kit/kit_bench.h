// A simulated PC with a picture library on its drive, the kit's state over a work buffer with
// guard bytes on both sides, and a sink that rebuilds the screen from the plane rows it gets.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/library_picture.h"
#include "kit/picture_kit.h"
#include "kit/picture_sink.h"
#include "pc/sim/sim_pc.h"
#include "tools/indexed_image.h"

namespace talv {

class ScreenSink : public PictureSink {
 public:
  void BeginPicture(const PictureFormat& begun_format) override {
    ++begun;
    format = begun_format;
    std::copy(format.palette.begin(), format.palette.end(), palette.begin());
    screen = tools::IndexedImage(format.width, format.height);
  }

  void PlaneRow(std::uint16_t row, std::uint8_t plane,
                std::span<const std::uint8_t> bits) override {
    // Rows come top to bottom, each plane once and in order.
    if (row != next_row || plane != next_plane || bits.size() != (format.width + 7u) / 8u ||
        row >= format.height) {
      ++out_of_order;
      return;
    }
    for (int x = 0; x < static_cast<int>(bits.size()) * 8; ++x) {
      const bool set = (bits[x / 8] >> (7 - x % 8)) & 1;
      if (x >= format.width) {
        if (set) ++bits_past_width;
      } else if (set) {
        screen.at(x, row) = static_cast<std::uint8_t>(screen.at(x, row) | (1 << plane));
      }
    }
    ++rows;
    if (++next_plane == format.planes) {
      next_plane = 0;
      ++next_row;
    }
  }

  int begun = 0, rows = 0, out_of_order = 0, bits_past_width = 0;
  PictureFormat format;
  std::array<std::uint8_t, 48> palette{};
  tools::IndexedImage screen;

 private:
  std::uint16_t next_row = 0;
  std::uint8_t next_plane = 0;
};

inline constexpr std::size_t kTitleBufferSize = 20000;
inline constexpr char kLibraryName[] = "TALVSHOW.PCL";

struct KitBench {
  static constexpr std::size_t kGuard = 64;
  static constexpr std::uint8_t kGuardByte = 0xA5;

  explicit KitBench(std::size_t buffer_size = kTitleBufferSize, const pc::SimOptions& options = {})
      : sim(options), memory(buffer_size + 2 * kGuard, kGuardByte) {
    SetPictureBuffer(kit, std::span<std::uint8_t>(memory.data() + kGuard, buffer_size));
  }

  // The library is read-only on the drive: only a read-only open can get at it.
  void AddLibrary(const std::string& bytes) {
    sim.drive().AddFile(kLibraryName, bytes, pc::attr::kReadOnly);
  }

  std::int16_t Draw(pc::ByteView picture_name) {
    std::int16_t result = 99;
    const pc::RunResult run = sim.Run(
        [&](pc::Pc& pc) { result = DrawLibraryPicture(pc, kit, kLibraryName, picture_name, sink); },
        60);
    EXPECT_EQ(run.kind, pc::RunResult::Kind::kExited);
    return result;
  }

  bool GuardsIntact() const {
    auto intact = [](auto first, auto last) {
      return std::all_of(first, last, [](std::uint8_t b) { return b == kGuardByte; });
    };
    return intact(memory.begin(), memory.begin() + kGuard) &&
           intact(memory.end() - kGuard, memory.end());
  }

  std::size_t LargestRead() {
    const auto& reads = sim.drive().ReadRequests();
    return reads.empty() ? 0 : *std::max_element(reads.begin(), reads.end());
  }

  pc::SimPc sim;
  std::vector<std::uint8_t> memory;
  PictureKit kit;
  ScreenSink sink;
};

}  // namespace talv
