// What the tests of TALVSET and KLAMPO share: an installation on the memory drive, keys typed
// one after another, and the password file read back as the lock's settings unscramble it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/password_scrambler.h"
#include "key_settings.h"
#include "pc/emulated/keys.h"
#include "pc/sim/memory_drive.h"
#include "pc/sim/sim_pc.h"
#include "talvset/password_store.h"
#include "tests/support/password_line.h"
#include "tests/support/scrambled.h"
#include "tests/support/screen_checks.h"
#include "tests/support/screen_fixture.h"

namespace talv::testing {

// The clear text of a password file, as it lies on the drive.
inline std::string ClearText(const pc::MemoryDrive& drive, std::string_view name) {
  return Scrambled(drive.Content(name));
}

// The programs of an installation, with PASSWORD.SCR holding the password unless none is given.
inline void AddInstallation(pc::MemoryDrive& drive, const std::string* password) {
  drive.AddFile("TALVGATE.EXE", "MZ");
  drive.AddFile("TALVSET.EXE", "MZ");
  drive.AddFile("KLAMPO.EXE", "MZ");
  if (password != nullptr) drive.AddFile("PASSWORD.SCR", Scrambled(PasswordLine(*password)));
}

// Every file of the root directory onto another drive: the disk as it was when the machine
// stopped, in a new machine.
inline void CopyFiles(pc::MemoryDrive& from, pc::MemoryDrive& to) {
  std::vector<pc::DirEntry> entries;
  from.List("", entries);
  for (const pc::DirEntry& entry : entries) {
    if ((entry.attributes & (pc::attr::kDirectory | pc::attr::kVolumeLabel)) != 0) continue;
    to.AddFile(entry.name, from.Content(entry.name), entry.attributes, entry.stamp);
  }
}

inline std::vector<std::string> FileNames(pc::MemoryDrive& drive) {
  std::vector<pc::DirEntry> entries;
  drive.List("", entries);
  std::vector<std::string> names;
  for (const pc::DirEntry& entry : entries) names.push_back(entry.name);
  return names;
}

// Keys one after another, far enough apart that each meets a waiting entry (the entry empties
// the keyboard buffer before each key, as the lock's prompt does).
class KeyScript {
 public:
  explicit KeyScript(pc::SimPc& sim, double start = 0.5) : sim_(sim), at_(start) {}

  KeyScript& Press(pc::Key key) {
    sim_.PressKey(at_, key);
    at_ += kGap;
    return *this;
  }
  KeyScript& Type(std::string_view text) {
    for (char c : text) Press(*pc::KeyForAscii(static_cast<std::uint8_t>(c)));
    return *this;
  }
  // A whole entry: the text, then ENTER.
  KeyScript& Entry(std::string_view text) { return Type(text).Press(pc::keys::kEnter); }
  // A notice that waits for a key.
  KeyScript& AnyKey() { return Press(pc::keys::kSpace); }
  // Lets the machine run on for a while without keys (a confirmation pause).
  KeyScript& Pause(double seconds) {
    at_ += seconds;
    return *this;
  }
  // When the next key comes.
  double Now() const { return at_; }
  // Between the last key and the next: what the keys so far have brought up.
  double AfterLast() const { return at_ - kGap / 2; }

 private:
  static constexpr double kGap = 0.25;
  pc::SimPc& sim_;
  double at_;
};

}  // namespace talv::testing
