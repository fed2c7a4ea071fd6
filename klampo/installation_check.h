// KLAMPO's look at the installation: which of its files are in the current directory (and
// whether several answer to one name), what TALVGATE would do with it, and which display
// adapter the PC reports.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/file_layer.h"
#include "common/lock_decision.h"
#include "klampo/display_adapter.h"
#include "pc/bytes.h"
#include "pc/pc.h"

namespace talv {

inline constexpr std::array<pc::ByteView, 6> kInstallationFiles = {
    "TALVGATE.EXE", "TALVSET.EXE", "KLAMPO.EXE", "PASSWORD.SCR", "TALVSHOW.EXE", "TALVSHOW.PCL",
};
inline constexpr std::size_t kTalvgateFile = 0, kPasswordFileIndex = 3;

struct InstallationReport {
  // Entries that answer to each name: 0 missing, 1 present, more a clash of host names.
  std::array<std::uint16_t, kInstallationFiles.size()> copies{};
  // Present and of 0 bytes: no PC can start such a program file.
  std::array<bool, kInstallationFiles.size()> empty{};
  // DOS could not look for it (a directory that cannot be read), with the runtime's number.
  std::array<bool, kInstallationFiles.size()> unsearchable{};
  std::array<std::uint16_t, kInstallationFiles.size()> search_errors{};
  LockVerdict verdict;        // what TALVGATE would do, found as it finds it
  PasswordFileResult stored;  // the password file as the lock reads it; never shown
  std::uint8_t adapters = 0;  // the adapter set, as the title program finds it

  bool Present(std::size_t file) const { return copies[file] > 0; }
  // TALVGATE is there, can be started, and would lock.
  bool LockWouldLock() const;
};

InstallationReport CheckInstallation(pc::Pc& pc, FileLayer& files);

}  // namespace talv
