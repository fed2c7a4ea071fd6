// TALVSET's writing of the password file, made so that the password is never lost.
//
// The new file is written beside the old one as PASSWORD.NEW, committed, closed and read back
// (whole, and through the lock's own reader) before it replaces anything. Then, within one
// guarded file operation: rename PASSWORD.SCR to PASSWORD.OLD, rename PASSWORD.NEW to
// PASSWORD.SCR; and last, delete PASSWORD.OLD. DOS renames onto no existing name, so the name
// PASSWORD.SCR must be free while one DOS call runs (the second rename); nothing shorter
// exists, and no other call stands between the two renames.
//
// What a power failure before any DOS call leaves, and why it is safe (S = PASSWORD.SCR,
// N = PASSWORD.NEW, O = PASSWORD.OLD):
//   - until N is checked: S old (or absent: no password yet) and at most a partial N. The
//     lock reads S and locks as before; N was never the password.
//   - before the first rename: S old, N whole and checked. As above.
//   - before the second rename: O old, N whole and checked, no S. The one unsafe moment: the
//     lock shows its missing-files notice and does not lock until TALVSET runs again.
//   - before O is deleted: S new, O old. The lock locks with the new password.
// RecoverPasswordFile, which TALVSET runs before anything else but taking its guard (so that
// no other TALVSET's change is under way: change_guard.h), repairs each of these: with no S it
// renames a whole N to S (the change had been checked and decided on), else O back to S; with
// S in place it deletes what is left of N and O. Each of its steps is one rename or delete that
// leads to another state of this list, so a power failure during the repair is repaired the
// same way. Nothing is ever written under the name PASSWORD.SCR, so the file there never holds
// a mix of old and new, and is never empty.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/file_layer.h"
#include "common/password_file_form.h"
#include "pc/bytes.h"
#include "pc/pc.h"

namespace talv {

struct StoreOutcome {
  bool ok = true;
  pc::ByteView step;               // what was being done when it failed, for the screen
  std::uint16_t error_number = 0;  // the runtime's number, 0 when no DOS failure lies behind
};

// Puts the password file back whole under its name after an interrupted change (see above),
// and removes what is left of one.
StoreOutcome RecoverPasswordFile(pc::Pc& pc, FileLayer& files, pc::ByteView key_text);

// Replaces the password file with one that holds the password (empty: no password set).
// Succeeds only when the file is in place under its name and was read back right.
StoreOutcome StorePassword(pc::Pc& pc, FileLayer& files, pc::ByteView password,
                           pc::ByteView key_text);

}  // namespace talv
