// What the adapters cost the machine: a status port read (the programs poll it in tight loops,
// up to 16384 reads for the Hercules probe) and the picture of a graphics mode, which a front
// end takes up to 60 times a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "pc/bios_video.h"
#include "pc/emulated/address_space.h"
#include "pc/emulated/display/make_adapter.h"
#include "pc/video_ports.h"

namespace {

void BM_StatusRead(benchmark::State& state, const char* name, std::uint16_t port) {
  pc::AddressSpace memory;
  std::unique_ptr<pc::display::Adapter> adapter = pc::display::MakeAdapter(name);
  adapter->PowerOn(memory, true);
  std::uint64_t now = 0;
  for (auto _ : state) benchmark::DoNotOptimize(adapter->In(port, ++now));
}
BENCHMARK_CAPTURE(BM_StatusRead, cga, "cga", pc::port::kColourStatus);
BENCHMARK_CAPTURE(BM_StatusRead, hercules, "hercules", pc::port::kMonochromeStatus);
BENCHMARK_CAPTURE(BM_StatusRead, vga, "vga", pc::port::kColourStatus);

void BM_GraphicsPicture(benchmark::State& state) {
  pc::AddressSpace memory;
  std::unique_ptr<pc::display::Adapter> adapter = pc::display::MakeAdapter("vga");
  adapter->PowerOn(memory, true);
  pc::Registers regs;
  regs.set_ah(pc::bios_video::kSetMode);
  regs.set_al(pc::bios_video::kEgaColourGraphics);
  adapter->VideoService(regs, memory, 0);
  for (auto _ : state) benchmark::DoNotOptimize(adapter->Shown());
}
BENCHMARK(BM_GraphicsPicture)->Unit(benchmark::kMillisecond);

void BM_TextPicture(benchmark::State& state) {
  pc::AddressSpace memory;
  std::unique_ptr<pc::display::Adapter> adapter = pc::display::MakeAdapter("vga");
  adapter->PowerOn(memory, true);
  for (auto _ : state) benchmark::DoNotOptimize(adapter->Shown());
}
BENCHMARK(BM_TextPicture);

}  // namespace

BENCHMARK_MAIN();
