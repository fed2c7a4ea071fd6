// The program-wide state of TALVGATE: one instance, alive for the whole run.
#pragma once

#include <cstdint>

#include "common/file_layer.h"
#include "common/password_file.h"
#include "pc/pc.h"
#include "runtime/runtime.h"
#include "talvgate/random_generator.h"

namespace talv {

struct TalvgateProgram {
  explicit TalvgateProgram(pc::Pc& pc) : rt(pc) {}

  rt::Runtime rt;
  FileLayer files;
  StoredPassword stored;             // set once by the password file reader
  std::uint16_t wrong_attempts = 0;  // never reset while the program runs
  RandomGenerator random;
};

}  // namespace talv
