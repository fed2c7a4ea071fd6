#include "common/first_field.h"

#include "pc/ascii.h"

namespace talv {
namespace {

constexpr std::uint8_t kQuote = '"';
constexpr std::uint8_t kComma = ',';
constexpr std::uint8_t kSpace = ' ';

}  // namespace

void FirstField::Feed(pc::ByteView bytes) {
  for (char byte : bytes) {
    if (state_ == State::kDone) return;
    FeedByte(static_cast<std::uint8_t>(byte));
  }
}

void FirstField::Finish() {
  if (state_ != State::kDone) EndField();
}

void FirstField::FeedByte(std::uint8_t byte) {
  if (byte == 0) return;  // never part of the password
  switch (state_) {
    case State::kLeadingSpaces:
      if (byte == kSpace) return;
      found_ = true;
      if (byte == kQuote) {
        state_ = State::kQuoted;
        return;
      }
      state_ = State::kUnquoted;
      FeedUnquoted(byte);
      return;
    case State::kQuoted:
      // Commas, CR and LF between the quotes belong to the password.
      if (byte == kQuote) {
        EndField();
      } else {
        Keep(byte);
      }
      return;
    case State::kUnquoted:
      FeedUnquoted(byte);
      return;
    case State::kDone:
      return;
  }
}

void FirstField::FeedUnquoted(std::uint8_t byte) {
  const bool after_line_feed = after_line_feed_;
  after_line_feed_ = byte == pc::ascii::kLineFeed;
  if (byte == pc::ascii::kLineFeed) return;
  if (byte == pc::ascii::kCarriageReturn && after_line_feed)
    return;  // left out, and the field goes on
  if (byte == kComma || byte == pc::ascii::kCarriageReturn) {
    EndField();  // spaces at the end are removed
    return;
  }
  if (byte == kSpace) {
    ++pending_spaces_;
    return;
  }
  for (; pending_spaces_ > 0 && state_ != State::kDone; --pending_spaces_) Keep(kSpace);
  if (byte == pc::ascii::kTab && password_.empty()) return;  // tabs at the start are removed
  Keep(byte);
}

void FirstField::Keep(std::uint8_t byte) {
  if (password_.size() == kMaxStoredPassword) {
    too_long_ = true;
    state_ = State::kDone;
    return;
  }
  password_.PushBack(byte);
}

void FirstField::EndField() {
  state_ = State::kDone;
}

FirstFieldResult FirstFieldOf(pc::ByteView content) {
  FirstField field;
  field.Feed(content);
  field.Finish();
  return {field.Found(), field.Password()};
}

}  // namespace talv
