// TALVSHOW, the title program: the title, then the information box on twinkling stars, then
// TALVSET in its place.
#pragma once

#include "pc/pc.h"

namespace talv {

// The program's entry. It ends by handing over to TALVSET.exe, with a fatal report when that
// cannot be started (its exit code the DOS error), or at once with exit code 0 when the title
// picture cannot be shown.
[[noreturn]] void TalvshowMain(pc::Pc& pc);

}  // namespace talv
