// libFuzzer target: the input is what a script writes to TALVSET's standard input. The first
// byte says whether a password is set and where the text is cut in two; the rest goes through
// the terminal PC's UTF-8 decoder, in those two pieces, and the bytes it gives are standard
// input on the simulated PC, where TALVSET's reader takes its lines as TALVSET does (the
// current password's, then the new one's) and its refusal rule judges the new one. What must
// hold whatever the script says: the decoder gives the same bytes however the text is cut, the
// lines and the verdict are those that the rules for a script (below, written out on their own)
// give, and no more is read than the lines need.
//
// A whole run of TALVSET costs some thousand cell writes to draw its screens, too many for a
// fuzzer; its standard input tests run the whole program over the same rules.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/password_text.h"
#include "common/script_input.h"
#include "pc/sim/sim_pc.h"
#include "pc/term/process/utf8_to_cp437.h"
#include "talvset/password_refusal.h"
#include "talvset/password_store.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

constexpr std::string_view kCurrent = "SECRET";

std::string Decoded(std::span<const std::uint8_t> text, std::size_t cut) {
  pc::Utf8ToCp437 decoder;
  std::string bytes;
  decoder.Feed(text.first(cut), bytes);
  decoder.Feed(text.subspan(cut), bytes);
  decoder.Finish(bytes);
  return bytes;
}

struct ModelLine {
  std::string text;
  std::size_t bytes = 0;  // of the input, its line end included
};

// The lines as a script's reader is to give them: the input ends at its end or at a Ctrl-Z; a
// line at LF, a CR just before it (or before the end) is part of the line end, any other CR is
// part of the line; an empty rest after the last LF is no line.
std::vector<ModelLine> Lines(std::string_view input) {
  input = input.substr(0, input.find('\x1A'));
  std::vector<ModelLine> lines;
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    ModelLine line{std::string(input.substr(0, end)), 0};
    line.bytes = end == std::string_view::npos ? input.size() : end + 1;
    if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return lines;
}

// What a new password must be: typeable at the lock's prompt and storable between quotes.
bool Acceptable(std::string_view password) {
  if (password.size() > talv::kMaxPasswordLength) return false;
  for (char byte : password) {
    if (byte == '"' || byte == '\0' || byte == '\r' || byte == '\n' || byte == '\x7F') {
      return false;
    }
  }
  return true;
}

// One line read as TALVSET reads it, checked against the model's; false when TALVSET would go
// no further.
bool ReadLine(pc::Pc& pc, talv::ScriptInput& input, const std::vector<ModelLine>& model,
              std::size_t index, std::size_t max_length, talv::InputLine& line) {
  line = talv::ReadInputLine(pc, input, max_length);
  Check(line.present == (index < model.size()));
  if (!line.present) return false;
  const std::string& expected = model[index].text;
  Check(line.too_long == (expected.size() > max_length));
  const std::string_view got = line.text.view();
  if (line.too_long) {
    Check(got == std::string_view(expected).substr(0, max_length));
    return false;
  }
  Check(got == expected);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool password_set = (data[0] & 1) != 0;
  const std::span<const std::uint8_t> text(data + 1, size - 1);
  const std::size_t cut = (data[0] >> 1) % (text.size() + 1);
  const std::string input = Decoded(text, cut);
  Check(input == Decoded(text, 0));
  const std::vector<ModelLine> model = Lines(input);

  // One machine for every input, reset: building one costs more than reading the lines.
  static pc::SimPc sim;
  sim.Reset(pc::SimOptions::WithAdapters({}));
  sim.SetStandardInput(input);
  std::size_t lines_taken = 0;
  sim.Run([&](pc::Pc& pc) {
    Check(!talv::StandardInputIsConsole(pc));
    talv::ScriptInput reader;
    talv::InputLine line;
    std::size_t index = 0;
    if (password_set) {
      if (!ReadLine(pc, reader, model, index++, talv::kMaxStoredPassword, line)) return;
      if (line.text.view() != kCurrent) return;
    }
    if (!ReadLine(pc, reader, model, index++, talv::kMaxPasswordLength, line)) return;
    Check(talv::RefusalReason(line.text.view(), false).empty() == Acceptable(line.text.view()));
    lines_taken = index;
  });

  // The lines taken and no more than a byte past them: a CR's look-ahead.
  std::size_t needed = 0;
  for (std::size_t i = 0; i < lines_taken; ++i) needed += model[i].bytes;
  if (lines_taken > 0) Check(sim.StandardInputBytesRead() <= needed + 1);
  return 0;
}
