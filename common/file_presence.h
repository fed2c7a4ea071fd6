// FileExists with its failure told apart from a plain "no": a file that DOS could not look for
// (a directory that cannot be read, a disk that is not ready) is neither there nor missing.
#pragma once

#include "common/file_layer.h"
#include "pc/bytes.h"
#include "pc/pc.h"

namespace talv {

enum class Presence { kPresent, kAbsent, kUnknown };

// kUnknown leaves the failure's number in the file layer's error state.
Presence Look(pc::Pc& pc, FileLayer& files, pc::ByteView name);

}  // namespace talv
