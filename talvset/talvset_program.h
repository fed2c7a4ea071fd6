// The program-wide state of TALVSET: one instance, alive for the whole run.
#pragma once

#include <cstdint>

#include "common/file_layer.h"
#include "common/password_file.h"
#include "common/password_text.h"
#include "common/script_input.h"
#include "pc/bytes.h"
#include "pc/pc.h"
#include "runtime/runtime.h"

namespace talv {

struct TalvsetProgram {
  explicit TalvsetProgram(pc::Pc& pc) : rt(pc) {}

  rt::Runtime rt;
  FileLayer files;
  std::int16_t guard_handle = kNoHandle;  // PASSWORD.LCK, shut to others until DOS closes it
  // Keys from the keyboard; when false, lines from standard input (scripts).
  bool console = true;
  ScriptInput input;
  bool file_was_present = false;  // PASSWORD.SCR at the start, after any repair
  StoredPassword stored;          // what it held then
  std::uint16_t wrong_attempts = 0;
  PasswordText entered;
  PasswordText repeated;
};

}  // namespace talv
