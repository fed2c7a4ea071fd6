// The first field of the password file's clear content, taken as the stored password. It is
// read as the bytes come, so that the reader can stop once the field is complete.
#pragma once

#include <cstdint>

#include "common/password_text.h"
#include "pc/bytes.h"

namespace talv {

class FirstField {
 public:
  // Bytes after the end of the field are not looked at.
  void Feed(pc::ByteView bytes);
  // The content has ended: a field still open ends here.
  void Finish();

  // The field has ended, by its own terminator or by the end of the content.
  bool Complete() const { return state_ == State::kDone; }
  // False when the content held nothing but spaces (and zero bytes): there is no field.
  bool Found() const { return found_; }
  // The field ran on past kMaxStoredPassword; it is complete, and its password is not valid.
  bool TooLong() const { return too_long_; }
  const PasswordText& Password() const { return password_; }

 private:
  enum class State { kLeadingSpaces, kQuoted, kUnquoted, kDone };
  void FeedByte(std::uint8_t byte);
  void FeedUnquoted(std::uint8_t byte);
  void Keep(std::uint8_t byte);
  void EndField();

  State state_ = State::kLeadingSpaces;
  bool found_ = false;
  bool too_long_ = false;
  bool after_line_feed_ = false;
  // Spaces of an unquoted field not yet kept: they count only if more of the field follows.
  std::size_t pending_spaces_ = 0;
  PasswordText password_;
};

struct FirstFieldResult {
  bool found = false;
  PasswordText password;
};

// The first field of a whole content.
FirstFieldResult FirstFieldOf(pc::ByteView content);

}  // namespace talv
