/*
 * Sends all the queries in one go, gathers the replies until the last expected one or the
 * deadline, and sorts the bytes into answers and typed keys. The parser keeps no state between
 * calls, so the reading loop can run it on everything gathered so far. It reads no terminal itself
 * and works on any byte string.
 */
#include "pc/term/terminal/terminal_query.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <vector>

namespace pc {
namespace {

// An empty or unreadable field becomes -1 and keeps its place: "6;;10" gives 6, -1, 10, and an
// empty text gives a single -1.
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find(';', at);
    if (end == std::string_view::npos) end = text.size();
    int value = -1;
    std::from_chars(text.data() + at, text.data() + end, value);
    numbers.push_back(value);
    at = end + 1;
  }
  return numbers;
}

// Takes in a CSI answer: its parameters and final byte. False when it is no answer we asked.
bool TakeCsi(std::string_view parameters, char final, TerminalAnswers& answers) {
  if (final == 'c' && parameters.starts_with('?')) {
    const std::vector<int> numbers = Numbers(parameters.substr(1));
    answers.attributes = true;
    // The first is the terminal's class; the features follow.
    for (std::size_t i = 1; i < numbers.size(); ++i) {
      if (numbers[i] == 4) answers.sixels = true;
    }
    return true;
  }
  if (final == 't') {
    const std::vector<int> numbers = Numbers(parameters);
    // Height comes before width: "6;20;10" is a cell 20 high and 10 wide. Returning false leaves
    // the sequence among the typed bytes.
    if (numbers.size() != 3 || numbers[1] <= 0 || numbers[2] <= 0) return false;
    if (numbers[0] == 6) {
      answers.cell_height = numbers[1];
      answers.cell_width = numbers[2];
      return true;
    }
    if (numbers[0] == 4) {
      answers.window_height = numbers[1];
      answers.window_width = numbers[2];
      return true;
    }
  }
  return false;
}

}  // namespace

TerminalAnswers ParseTerminalAnswers(std::string_view bytes) {
  TerminalAnswers answers;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes[at] == '\x1b' && at + 1 < bytes.size() && bytes[at + 1] == '[') {
      // Parameters run up to the first byte from 0x40 to 0x7E, which ends the sequence. An arrow
      // key such as ESC [ A is found here too, but TakeCsi refuses it and it stays typed.
      std::size_t end = at + 2;
      while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
      if (end < bytes.size() && TakeCsi(bytes.substr(at + 2, end - at - 2), bytes[end], answers)) {
        at = end + 1;
        continue;
      }
    } else if (bytes.substr(at).starts_with("\x1b_G")) {
      const std::size_t end = bytes.find("\x1b\\", at);
      if (end != std::string_view::npos) {
        const std::string_view reply = bytes.substr(at + 3, end - at - 3);
        // A reply with an error text leaves kitty false, yet is still consumed so that it does not
        // reach the program as keys.
        if (reply.starts_with("i=31;")) answers.kitty = reply.substr(5) == "OK";
        at = end + 2;
        continue;
      }
    }
    // Just one byte is passed on, so the search for an answer resumes at the very next one.
    answers.typed += bytes[at];
    ++at;
  }
  return answers;
}

TerminalAnswers QueryTerminal(int input, int output, int timeout_ms) {
  std::size_t done = 0;
  // write may accept only part of the queries; the loop sends the rest.
  while (done < kTerminalQueries.size()) {
    const ssize_t written =
        write(output, kTerminalQueries.data() + done, kTerminalQueries.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return {};
    done += static_cast<std::size_t>(written);
  }
  // One deadline covers all the reads, so input that trickles in cannot prolong the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  std::string read_bytes;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    struct pollfd readable = {input, POLLIN, 0};
    const int ready = poll(&readable, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (readable.revents & POLLIN) == 0) break;
    char buffer[256];
    const ssize_t got = read(input, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    // An answer may be split between two reads, so the bytes are kept and parsed again from the
    // start.
    read_bytes.append(buffer, static_cast<std::size_t>(got));
    // Every answer comes before the device attributes'.
    if (ParseTerminalAnswers(read_bytes).attributes) break;
  }
  // After a timeout, the answers that did come still count and typed keys are kept.
  return ParseTerminalAnswers(read_bytes);
}

// A variable set to nothing counts as unset. The name test is by prefix, so "screen-256color"
// matches as well.
bool BehindMultiplexer(const char* tmux, const char* sty, const char* term) {
  if ((tmux != nullptr && *tmux != '\0') || (sty != nullptr && *sty != '\0')) return true;
  const std::string_view name = term != nullptr ? term : "";
  return name.starts_with("tmux") || name.starts_with("screen");
}

}  // namespace pc
