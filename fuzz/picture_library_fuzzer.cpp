// libFuzzer target: the input is a picture library file. Both title pictures are looked up and
// decoded from it on the simulated PC, with a buffer of the title program's size and with one
// barely large enough, and checked for what must hold whatever the file says: no access outside
// the buffer (AddressSanitizer sees the buffer's exact bounds), no read larger than its size less
// 10, rows handed over in order and of the shown width, and the library closed.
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

void Draw(const std::string& library, const char* picture, std::size_t buffer_size) {
  pc::SimPc sim;
  sim.drive().AddFile("TALVSHOW.PCL", library);
  std::vector<std::uint8_t> buffer(buffer_size);
  talv::PictureKit kit;
  talv::SetPictureBuffer(kit, buffer);
  CheckingSink sink;
  std::int16_t result = 1;
  sim.Run(
      [&](pc::Pc& pc) {
        result = talv::DrawLibraryPicture(pc, kit, "TALVSHOW.PCL", picture, sink);
      },
      60);
  if (result > 0 || sim.OpenFiles() != 0) __builtin_trap();
  for (std::size_t count : sim.drive().ReadRequests()) {
    if (count > buffer_size - talv::kReadReserve) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string library(reinterpret_cast<const char*>(data), size);
  Draw(library, "TALVSHVG.PCX", 20000);
  Draw(library, "TALVSHEG.PCX", 20000);
  Draw(library, "talvshvg.pcx", 331);
  return 0;
}
