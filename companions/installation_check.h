// KLAMPO's look at the installation: which of its files are in the current directory, whether
// a password is set, and which display adapter the PC reports.
#pragma once

#include <array>
#include <cstddef>

#include "common/file_layer.h"
#include "companions/display_adapter.h"
#include "pc/bytes.h"
#include "pc/pc.h"

namespace talv {

inline constexpr std::array<pc::ByteView, 6> kInstallationFiles = {
    "TALVGATE.EXE", "TALVSET.EXE", "KLAMPO.EXE", "PASSWORD.SCR", "TALVSHOW.EXE", "TALVSHOW.PCL",
};

struct InstallationReport {
  std::array<bool, kInstallationFiles.size()> present{};
  bool password_set = false;  // the reader's flag; the password itself is never kept
  DisplayAdapter adapter = DisplayAdapter::kCga;

  // As the lock decides: the three files that it requires, and a password to ask for.
  bool LockWouldLock() const;
};

InstallationReport CheckInstallation(pc::Pc& pc, FileLayer& files);

}  // namespace talv
