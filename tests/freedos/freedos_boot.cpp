/*
 * Assembles the QEMU options for a floppy that boots into the lock, and tells from a screen's text
 * how far that boot has come. LockedBoot fills in programs, files and start-up lines for a recipe;
 * tests may still alter the result before a QemuRun takes it. The screen checks keep no state, so
 * they can serve as conditions for WaitForText.
 */
#include "tests/freedos/freedos_boot.h"

#include <algorithm>
#include <regex>

#include "tests/support/dos/dos_installation.h"
#include "tests/support/dos/run_helpers.h"

namespace dosbox {
namespace {

namespace text = screen_text;

// SWITCHES=/N must stay first: LockedBoot drops it by position for kBootProgramNoSwitches.
const std::vector<std::string> kFloppyConfig = {"SWITCHES=/N", "DOS=HIGH", "FILES=20",
                                                "BUFFERS=20"};

}  // namespace

QemuOptions LockedBoot(Recipe recipe, const std::optional<std::string>& password,
                       const std::vector<std::string>& without, bool paused) {
  QemuOptions options;
  options.paused = paused;
  options.power_off = false;
  for (const char* name : {"TALVBOOT", "TALVGATE", "TALVSET", "KLAMPO"}) {
    if (std::find(without.begin(), without.end(), name) == without.end()) {
      options.programs.push_back(DosProgram(name));
    }
  }
  // An empty password still gives a file; only nullopt leaves it out.
  if (password) options.files["PASSWORD.SCR"] = PasswordFile(*password);
  options.config = kFloppyConfig;
  if (recipe == Recipe::kBootProgramNoSwitches) options.config.erase(options.config.begin());
  const std::string shown = std::string("ECHO ") + kAutoexecRan;
  // Both branches add the SHELL line last: tests replace config.back() or insert lines just before
  // it.
  if (recipe != Recipe::kAutoexec) {
    options.config.push_back(kBootProgramShell);
    options.autoexec = {"@ECHO OFF", shown};
  } else {
    options.config.push_back("SHELL=A:\\COMMAND.COM A:\\ /E:512 /P");
    // IF ERRORLEVEL 1 holds for 1 and above, so a nonzero end of either program goes back to LOCK.
    options.autoexec = {"@ECHO OFF",
                        "CD \\TALVERG",
                        ":LOCK",
                        "KLAMPO < NUL > NUL",
                        "IF ERRORLEVEL 1 GOTO LOCK",
                        "TALVGATE",
                        "IF ERRORLEVEL 1 GOTO LOCK",
                        "CD \\",
                        shown};
  }
  return options;
}

bool ShowsDosPrompt(const TextScreen& screen) {
  // Matches only from the row's start with no space before the >: "A:\TALVERG>dir" counts, "in
  // A:\>" does not.
  static const std::regex prompt(R"(^[A-Z]:\\[^ ]*>)");
  for (int row = 0; row < TextScreen::kRows; ++row) {
    if (std::regex_search(screen.Text(row), prompt)) return true;
  }
  return false;
}

bool ShowsLockScreen(const TextScreen& screen) {
  return Shows(screen, text::kLocked);
}
bool ShowsPasswordPrompt(const TextScreen& screen) {
  return Shows(screen, text::kPrompt);
}
bool ShowsDenial(const TextScreen& screen) {
  return Shows(screen, text::kDenied);
}
bool ShowsLockOut(const TextScreen& screen) {
  return Shows(screen, text::kLockedOut);
}
bool ShowsLock(const TextScreen& screen) {
  return ShowsLockScreen(screen) || ShowsPasswordPrompt(screen) || ShowsDenial(screen);
}
bool ShowsBootStop(const TextScreen& screen) {
  return Shows(screen, "TALVBOOT cannot let this PC start:");
}

}  // namespace dosbox
