// TALVSET, the password-setting program.
//
// It first makes sure that no other TALVSET is at work in the directory (else it changes
// nothing), then repairs a password file left unfinished by an interrupted change. When a
// password is set it asks for it (three tries, compared byte for byte as the lock compares),
// then for the new password twice; an empty one removes the lock. A read-only PASSWORD.SCR is
// left alone.
//
// When standard input is not the console (a script), nothing is asked: with a password set,
// the first line is the current password and the second the new one; with none set, the first
// line is the new one. A line ends at LF, CR LF or the end of the input (a lone CR is part of
// the line); an input that has ended before a line that is needed changes nothing (so an empty
// input never removes the lock, an empty line does). There are no second tries.
#pragma once

#include <cstdint>

#include "pc/pc.h"

namespace talv {

namespace talvset_exit {
inline constexpr std::uint8_t kDone = 0;
inline constexpr std::uint8_t kWrongPassword = 1;   // the current password was not given
inline constexpr std::uint8_t kRefused = 2;         // a new password that cannot be stored
inline constexpr std::uint8_t kMarkedReadOnly = 3;  // PASSWORD.SCR is marked read-only
inline constexpr std::uint8_t kFileFailure = 4;     // DOS failed, the file read back wrong, a clash
inline constexpr std::uint8_t kNoInput = 5;         // standard input ended before a line needed
inline constexpr std::uint8_t kBusy = 6;            // another TALVSET is at work in the directory
}  // namespace talvset_exit

// The program's entry: it ends through the machine with one of the exit codes above, and with
// kDone only when the new file is in place and was read back right.
[[noreturn]] void TalvsetMain(pc::Pc& pc);

}  // namespace talv
