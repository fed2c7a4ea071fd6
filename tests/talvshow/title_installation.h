// A TALVSHOW installation on the simulated PC's drive: the picture library that the build drew,
// and a TALVSET.EXE that DOS's loader takes.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "pc/sim/memory_drive.h"
#include "tests/support/mz_program.h"

namespace talv::testing {

inline std::string BuiltPictureLibrary() {
  std::ifstream in(TALV_PICTURE_LIBRARY, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void InstallTitleShow(pc::MemoryDrive& drive, bool with_library = true,
                             bool with_talvset = true) {
  if (with_library) drive.AddFile("TALVSHOW.PCL", BuiltPictureLibrary());
  if (with_talvset) drive.AddFile("TALVSET.EXE", pc::testing::MzProgram(30000));
}

}  // namespace talv::testing
