// The password file as TALVSET writes it, and the names of the files of a change: the clear
// text '"' password '"' CR LF, scrambled, under PASSWORD.SCR, with PASSWORD.NEW and
// PASSWORD.OLD beside it while a change is under way (talvset/password_store.h). The lock
// reads a file through its reader (password_file.h), which takes more than this form; whether a
// file is whole in this form tells a finished PASSWORD.NEW from one cut short.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/file_layer.h"
#include "common/password_text.h"
#include "pc/bytes.h"
#include "pc/pc.h"

namespace talv {

inline constexpr pc::ByteView kPasswordFileName = "PASSWORD.SCR";
inline constexpr pc::ByteView kNewPasswordFileName = "PASSWORD.NEW";
inline constexpr pc::ByteView kOldPasswordFileName = "PASSWORD.OLD";

// Longer passwords are not stored: the echo shows one star for each byte up to this length.
inline constexpr std::size_t kMaxPasswordLength = 76;

// The clear text '"' password '"' CR LF, scrambled with the key text and the build's mask. A
// password longer than kMaxPasswordLength is cut there.
using PasswordFileBytes = pc::ByteString<kMaxPasswordLength + 4>;
PasswordFileBytes PasswordFileContent(pc::ByteView password, pc::ByteView key_text);

// A password that the file can hold and the lock can be given back: no double quote (it would
// end the field) and no zero byte (the reader passes over them, so a key without a character
// could never be matched).
bool PasswordStorable(pc::ByteView password);

enum class Wholeness { kWhole, kNotWhole, kUnreadable };

struct WholeFile {
  Wholeness wholeness = Wholeness::kNotWhole;
  std::uint16_t error_number = 0;  // kUnreadable: the runtime's number
  PasswordText password;
};

// Whether the whole file, unscrambled, is exactly one stored password: a file cut short by a
// failure while it was written lacks its closing quote and line end, and the password between
// holds no quote that could stand in for them. The file is only read.
WholeFile ReadWhole(pc::Pc& pc, FileLayer& files, pc::ByteView name, pc::ByteView key_text);

}  // namespace talv
