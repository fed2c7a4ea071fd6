// libFuzzer target: the input is a picture library file. Both title pictures are looked up and
// decoded from it on the simulated PC, with a buffer of the title program's size and with one
// barely large enough, and checked for what must hold whatever the file says: no access outside
// the buffer (AddressSanitizer sees the buffer's exact bounds), no read larger than its size less
// 10, rows handed over in order and of the shown width, and the library closed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/library_picture.h"
#include "kit/picture_kit.h"
#include "kit/picture_sink.h"
#include "pc/sim/sim_pc.h"

namespace {

class CheckingSink : public talv::PictureSink {
 public:
  void BeginPicture(const talv::PictureFormat& format) override {
    if (begun_ || format.width > talv::kScreenWidth || format.height > talv::kScreenHeight ||
        (format.planes != 1 && format.planes != 4) || format.palette.size() != 48) {
      __builtin_trap();
    }
    begun_ = true;
    format_ = format;
  }
  void PlaneRow(std::uint16_t row, std::uint8_t plane,
                std::span<const std::uint8_t> bits) override {
    if (!begun_ || row != row_ || plane != plane_ || bits.size() != (format_.width + 7u) / 8u) {
      __builtin_trap();
    }
    // Bits past the width are clear.
    if (format_.width % 8 != 0 && (bits.back() & (0xFF >> (format_.width % 8))) != 0) {
      __builtin_trap();
    }
    if (++plane_ == format_.planes) {
      plane_ = 0;
      ++row_;
    }
  }

 private:
  bool begun_ = false;
  talv::PictureFormat format_;
  std::uint16_t row_ = 0;
  std::uint8_t plane_ = 0;
};

struct Draw {
  const char* picture;
  std::size_t buffer_size;
};

// One machine for all three and for every input, reset: building a simulated PC costs more
// than a lookup. The pictures go to the sink, so the machine needs no display.
void DrawAll(const std::string& library) {
  static constexpr std::array<Draw, 3> kDraws = {
      {{"TALVSHVG.PCX", 20000}, {"TALVSHEG.PCX", 20000}, {"talvshvg.pcx", 331}}};
  static pc::SimPc sim;
  sim.Reset(pc::SimOptions::WithAdapters({}));
  sim.drive().AddFile("TALVSHOW.PCL", library);
  sim.Run(
      [&](pc::Pc& pc) {
        for (const Draw& draw : kDraws) {
          std::vector<std::uint8_t> buffer(draw.buffer_size);
          talv::PictureKit kit;
          talv::SetPictureBuffer(kit, buffer);
          CheckingSink sink;
          const std::size_t reads_before = sim.drive().ReadRequests().size();
          const std::int16_t result =
              talv::DrawLibraryPicture(pc, kit, "TALVSHOW.PCL", draw.picture, sink);
          if (result > 0 || sim.OpenFiles() != 0) __builtin_trap();
          const std::vector<std::size_t>& reads = sim.drive().ReadRequests();
          for (std::size_t i = reads_before; i < reads.size(); ++i) {
            if (reads[i] > draw.buffer_size - talv::kReadReserve) __builtin_trap();
          }
        }
      },
      60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string library(reinterpret_cast<const char*>(data), size);
  DrawAll(library);
  return 0;
}
