// What the FreeDOS cases share: a boot floppy with the installation in A:\TALVERG and a
// CONFIG.SYS recipe, and the screens by which they know where the boot stands.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/harness/emulators/qemu_run.h"
#include "tests/harness/images/text_screenshot.h"

namespace dosbox {

using namespace harness;

// How the PC is locked at its start.
enum class Recipe {
  kBootProgram,            // CONFIG.SYS: TALVBOOT named as the shell, with SWITCHES=/N
  kBootProgramNoSwitches,  // the same without SWITCHES=/N, which lets F5 and F8 skip it
  kAutoexec,  // AUTOEXEC.BAT's strict lines of old: KLAMPO, then TALVGATE, until it ends well
};

// The text that the shell's AUTOEXEC.BAT shows once it runs.
inline constexpr char kAutoexecRan[] = "AUTOEXEC RAN";

// TALVBOOT, TALVGATE, TALVSET and KLAMPO in A:\TALVERG (but those named), PASSWORD.SCR with the
// password (none: no file), and the recipe; the shell's AUTOEXEC.BAT shows kAutoexecRan and
// leaves the prompt. The machine is paused before its first instruction when asked.
QemuOptions LockedBoot(Recipe recipe, const std::optional<std::string>& password,
                       const std::vector<std::string>& without = {}, bool paused = false);

// A line of the screen starts with a DOS prompt ("A:\>", "A:\TALVERG>").
bool ShowsDosPrompt(const TextScreen& screen);

// The lock's screens, and the boot program's stop.
bool ShowsLockScreen(const TextScreen& screen);
bool ShowsPasswordPrompt(const TextScreen& screen);
bool ShowsDenial(const TextScreen& screen);
bool ShowsLockOut(const TextScreen& screen);
bool ShowsBootStop(const TextScreen& screen);
// Any of the lock's screens before a lock-out: the lock screen, the prompt or the denial.
bool ShowsLock(const TextScreen& screen);

}  // namespace dosbox
