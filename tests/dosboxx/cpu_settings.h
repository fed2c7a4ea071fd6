// The CPU of a DOSBox-X run as the cases set it, and the names of the cases that it gives.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/harness/emulators/dosboxx_run.h"

namespace dosbox {

using namespace harness;

struct CpuSettings {
  const char* cputype;  // 8086, 286, 386
  bool fpu;
};

inline constexpr CpuSettings k386WithCoprocessor{"386", true};
inline constexpr CpuSettings k386WithoutCoprocessor{"386", false};

inline DosboxXOptions WithCpu(CpuSettings cpu) {
  DosboxXOptions options;
  options.cputype = cpu.cputype;
  options.fpu = cpu.fpu;
  return options;
}

inline std::string CpuSettingsName(const ::testing::TestParamInfo<CpuSettings>& info) {
  return std::string("cpu") + info.param.cputype + (info.param.fpu ? "_fpu" : "_nofpu");
}

inline void PrintTo(const CpuSettings& cpu, std::ostream* out) {
  *out << cpu.cputype << (cpu.fpu ? " with" : " without") << " a coprocessor";
}

}  // namespace dosbox
