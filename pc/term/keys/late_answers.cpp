#include "pc/term/keys/late_answers.h"

#include <cstddef>
#include <cstdint>

namespace pc {
namespace {

constexpr std::uint32_t kEscape = 0x1B;
// Longer than any reply of kitty's to our query, which names its id and a short status.
constexpr std::size_t kLongestKittyReply = 512;

enum class Match { kNone, kStart, kWhole };

bool IsDigit(std::uint32_t c) {
  return c >= '0' && c <= '9';
}

// ESC [ ? [0-9;]* c
Match Attributes(std::span<const TerminalInput> in, std::size_t& length) {
  if (in.size() < 3) return in.size() == 2 ? Match::kStart : Match::kNone;
  if (in[2].value != '?') return Match::kNone;
  for (std::size_t at = 3; at < in.size(); ++at) {
    if (in[at].value == 'c') {
      length = at + 1;
      return Match::kWhole;
    }
    if (!IsDigit(in[at].value) && in[at].value != ';') return Match::kNone;
  }
  return Match::kStart;
}

// ESC [ number ; number ; number t
Match WindowSize(std::span<const TerminalInput> in, std::size_t& length) {
  int numbers = 0;
  bool digits = false;
  for (std::size_t at = 2; at < in.size(); ++at) {
    const std::uint32_t c = in[at].value;
    if (IsDigit(c)) {
      digits = true;
    } else if ((c == ';' || c == 't') && digits) {
      ++numbers;
      digits = false;
      if (c == 't') {
        if (numbers != 3) return Match::kNone;
        length = at + 1;
        return Match::kWhole;
      }
      if (numbers == 3) return Match::kNone;
    } else {
      return Match::kNone;
    }
  }
  return Match::kStart;
}

// ESC _ G ... ESC '\'
Match KittyReply(std::span<const TerminalInput> in, std::size_t& length) {
  if (in.size() < 3) return Match::kStart;
  if (in[2].value != 'G') return Match::kNone;
  for (std::size_t at = 3; at < in.size() && at < kLongestKittyReply; ++at) {
    if (in[at].value != kEscape) continue;
    if (at + 1 == in.size()) return Match::kStart;
    if (in[at + 1].value != '\\') return Match::kNone;
    length = at + 2;
    return Match::kWhole;
  }
  return in.size() < kLongestKittyReply ? Match::kStart : Match::kNone;
}

Match AnswerOfCharacters(std::span<const TerminalInput> in, std::size_t& length) {
  if (in.size() < 2 || in[0].value != kEscape) return Match::kNone;
  if (in[1].value == '_') return KittyReply(in, length);
  if (in[1].value != '[') return Match::kNone;
  const Match attributes = Attributes(in, length);
  if (attributes != Match::kNone) return attributes;
  return WindowSize(in, length);
}

// How the input from its first element on begins. Only characters make up an answer: one that
// a key without a character cuts short is none.
Match Answer(std::span<const TerminalInput> in, std::size_t& length) {
  std::size_t characters = 0;
  while (characters < in.size() && !in[characters].function_key) ++characters;
  const Match match = AnswerOfCharacters(in.first(characters), length);
  return match == Match::kStart && characters < in.size() ? Match::kNone : match;
}

}  // namespace

std::optional<std::vector<TerminalInput>> WithoutLateAnswers(std::span<const TerminalInput> input,
                                                             bool ended) {
  std::vector<TerminalInput> kept;
  for (std::size_t at = 0; at < input.size();) {
    std::size_t length = 0;
    const Match match = input[at].function_key ? Match::kNone : Answer(input.subspan(at), length);
    // A start that the input ends in runs to its end, whatever that end is.
    if (match == Match::kStart && !ended) return std::nullopt;
    if (match == Match::kWhole) {
      at += length;
      continue;
    }
    kept.push_back(input[at]);
    ++at;
  }
  return kept;
}

}  // namespace pc
