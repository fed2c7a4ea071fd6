// What the tests of the system's DOS programs share: the installation they find on C:, its
// password file as TALVSET writes it and as the host's reader reads it, and the texts of their
// screens.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/harness/emulators/emulator_run.h"
#include "tests/harness/images/text_screenshot.h"
#include "tests/support/lock_flow/lock_texts.h"

namespace dosbox {

using namespace harness;

// TALVGATE.EXE, TALVSET.EXE and KLAMPO.EXE, but those named, CALIBRAT.EXE to learn the screen
// from and STACKUSE.EXE to measure the stack.
std::vector<std::filesystem::path> Installation(const std::vector<std::string>& without = {});

// PASSWORD.SCR holding the password, scrambled with the build's key settings.
std::string PasswordFile(const std::string& password);
// The password that the reader of the host build (the terminal PC's TALVGATE) finds in the
// bytes of a password file; nothing when it refuses them.
std::optional<std::string> StoredPassword(const std::string& file);

// The stack of each system program, in bytes.
inline constexpr int kSystemStack = TALV_DOS_SYSTEM_STACK;
// A command line that, run right after the program (after its errorlevel line), writes how
// many bytes of its stack it used to STACK.TXT.
std::string StackUseCommand(const std::string& program);
// STACKUSE's arguments for the program's stack: "BOTTOM TOP".
std::string StackUseArguments(const std::string& program);
// What that command wrote; nothing when it has not run.
std::optional<int> StackUsed(const EmulatorRun& run);
// The program used some of its stack and left a quarter of it; says how much it used.
void ExpectStackToSpare(const EmulatorRun& run, const std::string& program);
// The same for a measure read elsewhere (nothing: none was).
void ExpectStackToSpare(std::optional<int> used, const std::string& program);

// The bytes of a file on the run's C:, or nothing when it is not there.
inline std::optional<std::string> DriveFile(const EmulatorRun& run, const std::string& name) {
  return run.DriveFile(name);
}

// Where the text stands on the screen, {row, column} from 0, in any colours.
std::optional<std::pair<int, int>> Find(const TextScreen& screen, std::string_view text);
inline bool Shows(const TextScreen& screen, std::string_view text) {
  return Find(screen, text).has_value();
}

// The lock screen's box, all in yellow on black: where its top left corner stands.
std::optional<std::pair<int, int>> LockBox(const TextScreen& screen, const GlyphTable& glyphs);

// The texts by which the tests know the lock's screens: the lock flow's.
namespace screen_text {
using namespace talv::testing::lock_text;
}  // namespace screen_text

}  // namespace dosbox
