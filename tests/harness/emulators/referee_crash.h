// DOSBox 0.74 dies now and then of a fault of its own: a screenshot (Ctrl-F5) that falls into a
// mode switch has no size, and libpng's "Invalid IHDR data" ends the emulator. Such a case says
// nothing of our programs, so the DOSBox cases' main runs it again, twice at most; a case that
// fails without that crash, or with it three times, fails.
#pragma once

#include <filesystem>

namespace harness {

// Looks at a finished run's DOSBox output and notes the crash when it is there.
void NoteRefereeCrash(const std::filesystem::path& dosbox_log);
bool RefereeCrashed();

// The cases' main: runs them, and again in a fresh process (exec of this program, with the
// attempt in TALV_DOSBOX_ATTEMPT) when they failed after the emulator's own crash.
int RunCasesAgainAfterRefereeCrash(int argc, char** argv);

}  // namespace harness
