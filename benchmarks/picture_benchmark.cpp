// ShowLibraryPicture for the 16-colour title picture on the simulated PC's VGA, against a plain
// copy of as many bytes into the planes, a row at a time as the picture's rows go: what finding,
// reading through the work buffer and decoding the picture cost beside the writes it cannot do
// without.
#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "kit/display_mode.h"
#include "kit/picture_kit.h"
#include "kit/show_library_picture.h"
#include "pc/sim/sim_pc.h"
#include "pc/video_ports.h"

namespace {

constexpr std::uint16_t kRowBytes = 640 / 8;
constexpr std::uint16_t kRows = 350;

std::string Library() {
  std::ifstream in(TALV_PICTURE_LIBRARY, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A machine in mode 10h with the library on its drive.
struct Machine {
  pc::SimPc sim;
  talv::PictureKit kit;
  std::array<std::uint8_t, 20000> buffer{};
  Machine() {
    sim.drive().AddFile("TALVSHOW.PCL", Library());
    talv::SetPictureBuffer(kit, buffer);
    talv::SelectDisplayType(sim, kit, talv::kDisplayEga640x350x16);
    talv::SetDisplayMode(sim, kit, 1);
  }
};

void ShowLibraryPicture(benchmark::State& state) {
  Machine machine;
  for (auto _ : state) {
    const std::int16_t result =
        talv::ShowLibraryPicture(machine.sim, machine.kit, "TALVSHOW.PCL", "TALVSHVG.PCX", 1, 1, 0);
    if (result != 0) state.SkipWithError("the picture was not drawn");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(ShowLibraryPicture)->Unit(benchmark::kMillisecond);

void PlainCopyIntoThePlanes(benchmark::State& state) {
  Machine machine;
  pc::Pc& pc = machine.sim;
  std::array<std::uint8_t, kRowBytes> row{};
  for (std::uint16_t i = 0; i < kRowBytes; ++i) row[i] = static_cast<std::uint8_t>(i * 7);
  for (auto _ : state) {
    for (std::uint16_t y = 0; y < kRows; ++y) {
      for (std::uint8_t plane = 0; plane < 4; ++plane) {
        pc.OutPort(pc::port::kSequencerIndex, pc::port::kSequencerMapMask);
        pc.OutPort(pc::port::kSequencerData, static_cast<std::uint8_t>(1 << plane));
        pc.PokeBytes(pc::FarPtr{0xA000, static_cast<std::uint16_t>(y * kRowBytes)}, row.data(),
                     kRowBytes);
      }
    }
  }
}
BENCHMARK(PlainCopyIntoThePlanes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
