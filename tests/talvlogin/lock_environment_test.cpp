/*
 * Checks the filter that decides which environment entries of a login reach the lock:
 * PassesToTheLock judges one entry, LockEnvironment applies the choice to a whole list.
 */
#include "talvlogin/lock_environment.h"

#include <gtest/gtest.h>

namespace login {
namespace {

TEST(LockEnvironmentTest, OnlyTheTerminalTheLanguageAndTheTerminalPcsSettingsPass) {
  struct Entry {
    const char* entry;
    bool passes;
  };
  // Names must match whole: TERMX fails although it starts with TERM, and the prefix TALV_ alone
  // lets nothing through. An entry without an equals sign fails too.
  const Entry cases[] = {
      {"TERM=xterm-256color", true},
      {"LANG=C.UTF-8", true},
      {"LC_ALL=de_DE.UTF-8", true},
      {"TALV_ADAPTER=cga", true},
      {"TALV_GRAPHICS=symbols", true},
      {"TALV_DOS_VERSION=3.30", true},
      // How a program is loaded, where it looks, what a hand-over hands on.
      {"LD_PRELOAD=/tmp/unlock.so", false},
      {"LD_LIBRARY_PATH=/tmp", false},
      {"PATH=/tmp:/usr/bin", false},
      {"HOME=/tmp", false},
      {"TERMINFO=/tmp/terminfo", false},
      {"TALV_TYPED_AHEAD=1C0D", false},
      {"TALV_HELD_SIGNALS=2,3", false},
      {"TERMX=1", false},
      {"TERM", false},
  };
  for (const Entry& c : cases) EXPECT_EQ(PassesToTheLock(c.entry), c.passes) << c.entry;
}

TEST(LockEnvironmentTest, KeepsTheOrderOfWhatPasses) {
  // The null pointer ends the list, as in environ.
  const char* environment[] = {"LD_PRELOAD=x.so", "TERM=vt100", "PATH=/bin", "LANG=C", nullptr};
  EXPECT_EQ(LockEnvironment(environment), (std::vector<std::string>{"TERM=vt100", "LANG=C"}));
}

}  // namespace
}  // namespace login
