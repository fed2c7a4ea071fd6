// The program-wide state of TALVBOOT: one instance, alive for the whole run.
#pragma once

#include "common/file_layer.h"
#include "pc/pc.h"
#include "runtime/runtime.h"

namespace talv {

struct TalvbootProgram {
  explicit TalvbootProgram(pc::Pc& pc) : rt(pc) {}

  rt::Runtime rt;
  FileLayer files;
};

}  // namespace talv
