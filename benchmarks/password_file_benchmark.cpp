// The time to read the password file must not grow with the file's size: a short password at
// the start of a 1 GiB file costs what it costs in a 100-byte file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "common/file_layer.h"
#include "common/password_file.h"
#include "common/password_scrambler.h"
#include "key_settings.h"
#include "pc/emulated/emulated_pc.h"
#include "pc/sim/memory_drive.h"

namespace {

constexpr char kName[] = "PASSWORD.SCR";

// The scrambled form of a short password line followed by filler, computed as it is read: a
// 1 GiB file is not kept anywhere.
pc::MemoryDrive::Generator PasswordFileBytes(std::uint32_t size) {
  const talv::EffectiveKey key = talv::DeriveEffectiveKey(talv::kPasswordKeyText);
  const std::uint32_t chunk = talv::ChunkLength(size, key.size());
  return [key, chunk](std::uint32_t offset, std::span<std::uint8_t> into) {
    static constexpr std::string_view kLine = "\"benchmark\"\r\n";
    for (std::size_t i = 0; i < into.size(); ++i) {
      const std::uint32_t at = offset + static_cast<std::uint32_t>(i);
      const std::uint8_t clear = at < kLine.size() ? std::uint8_t(kLine[at]) : 'x';
      into[i] = static_cast<std::uint8_t>(clear ^ key.bytes()[(at % chunk) % key.size()]);
    }
  };
}

// A machine over the generated drive with nothing to wait for.
class BenchmarkPc : public pc::EmulatedPc {
 public:
  explicit BenchmarkPc(pc::Drive& drive) : EmulatedPc(drive, {}) {}

 protected:
  std::uint64_t NowMicros() override { return ++micros_; }
  void WaitForEvent(std::uint64_t until_micros) override { micros_ = until_micros; }
  void CollectKeys() override {}
  pc::DosResult HandOver(const pc::ProgramFile&) override { return pc::DosResult{true, 1, 0}; }
  [[noreturn]] void EndRun(const pc::RunEnd&) override {
    throw std::logic_error("the reader ended the program");
  }

 private:
  std::uint64_t micros_ = 0;
};

void ReadPasswordFileOfSize(benchmark::State& state) {
  const auto size = static_cast<std::uint32_t>(state.range(0));
  pc::MemoryDrive drive;
  drive.AddGeneratedFile(kName, size, PasswordFileBytes(size));
  BenchmarkPc machine(drive);
  talv::FileLayer files;
  for (auto _ : state) {
    talv::PasswordFileResult result =
        talv::ReadPasswordFile(machine, files, kName, talv::kPasswordKeyText);
    if (result.stored.password.view() != "benchmark") {
      state.SkipWithError("the password did not come out of the file");
      break;
    }
    benchmark::DoNotOptimize(result);
  }
  state.counters["bytes_read_per_read"] = benchmark::Counter(static_cast<double>(drive.BytesRead()),
                                                             benchmark::Counter::kAvgIterations);
}

// A 1 MiB file reads one chunk of 4096 bytes as the 1 GiB file does: the cost stays flat.
BENCHMARK(ReadPasswordFileOfSize)->Arg(100)->Arg(std::int64_t{1} << 20)->Arg(std::int64_t{1} << 30);

}  // namespace

BENCHMARK_MAIN();
