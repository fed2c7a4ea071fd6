// One TALVSET at a time in a directory. The change of the password files uses fixed names
// (PASSWORD.NEW, PASSWORD.OLD), and the repair at the start takes whatever it finds under them
// for what an interrupted change left: a second TALVSET beside a running one would take the
// other's change in progress for that, or cut its new file short between its check and its
// rename. So TALVSET holds PASSWORD.LCK open, shut to every other opening, from before the
// repair to its end, when DOS closes it; a TALVSET that cannot open it so finds another at
// work and changes nothing. The file is made when it is missing and is never removed: a name
// removed while another waits to open it would let two hold it. It is hidden: on DOS no
// directory listing shows it, and on the terminal PC only its owner may open it, so that no
// other user of the machine can hold it and keep every TALVSET out.
//
// DOS keeps the exclusion with file sharing (SHARE, a network drive), where two programs can
// run at once; plain DOS without it runs one program at a time.
#pragma once

#include <cstdint>

#include "common/file_layer.h"
#include "pc/bytes.h"
#include "pc/pc.h"

namespace talv {

inline constexpr pc::ByteView kGuardFileName = "PASSWORD.LCK";

struct ChangeGuard {
  enum class Outcome { kHeld, kHeldByAnother, kFailed };
  Outcome outcome = Outcome::kFailed;
  std::int16_t handle = kNoHandle;  // open for the rest of the run when held
  pc::ByteView step;                // what failed, for the screen
  std::uint16_t error_number = 0;   // the runtime's number of the failure
};

ChangeGuard TakeChangeGuard(pc::Pc& pc, FileLayer& files);

}  // namespace talv
