// libFuzzer target: the input is bytes from the terminal (keys, escape sequences, UTF-8). They
// reach ncurses through a pipe, set up as the terminal session sets it (an xterm), and each
// thing it reads is decoded into a PC key by the terminal PC's decoder. What must hold whatever
// the terminal sends: every byte is read, a character key carries its code page 437 byte, a
// key without a character has a scan code, and text of printable characters comes out as the
// keys that type it.
#include <curses.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "pc/emulated/cp437.h"
#include "pc/term/keys/key_decoder.h"
#include "pc/term/keys/key_input_modes.h"
#include "pc/term/keys/late_answers.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// A pipe holds 64 KiB; a longer write would wait for a reader that is this same thread.
constexpr std::size_t kMaxInput = 4096;

struct Terminal {
  int write_end = -1;
  int read_end = -1;
  WINDOW* window = nullptr;
};

Terminal& OpenTerminal() {
  static Terminal terminal = [] {
    Terminal t;
    int ends[2];
    if (pipe(ends) != 0) __builtin_trap();
    t.read_end = ends[0];
    t.write_end = ends[1];
    std::setlocale(LC_CTYPE, "C.UTF-8");
    std::FILE* in = fdopen(t.read_end, "r");
    std::FILE* out = std::fopen("/dev/null", "w");
    if (in == nullptr || out == nullptr) __builtin_trap();
    if (newterm("xterm-256color", out, in) == nullptr) __builtin_trap();
    t.window = newpad(1, 1);
    pc::SetKeyInputModes(t.window);
    // The whole input is in the pipe before the first read, so a sequence's rest is there or
    // never comes: no reason to wait for it.
    set_escdelay(0);
    return t;
  }();
  return terminal;
}

// UTF-8 of printable characters only (no control character, no escape, no DEL): what the
// input types, one character each, or nothing when it holds anything else.
std::optional<std::vector<char32_t>> PrintableText(const std::uint8_t* data, std::size_t size) {
  std::vector<char32_t> text;
  for (std::size_t i = 0; i < size;) {
    const std::uint8_t lead = data[i];
    std::size_t length = 0;
    char32_t value = 0;
    if (lead >= 0x20 && lead < 0x7F) {
      length = 1;
      value = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      value = lead & 0x0F;
    } else {
      return std::nullopt;  // control characters, and the rarer forms: not worth a model
    }
    if (i + length > size) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
      if ((data[i + k] & 0xC0) != 0x80) return std::nullopt;
      value = value << 6 | (data[i + k] & 0x3F);
    }
    if (length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) {
      return std::nullopt;
    }
    if (value >= 0x80 && value < 0xA0) return std::nullopt;  // C1 controls
    text.push_back(value);
    i += length;
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  Terminal& terminal = OpenTerminal();
  if (size > 0 && write(terminal.write_end, data, size) != static_cast<ssize_t>(size)) {
    __builtin_trap();
  }

  std::vector<char32_t> characters;
  std::vector<pc::TerminalInput> batch;
  bool only_characters = true;
  wint_t value = 0;
  // ncurses answers ERR both for no input and for a byte that starts no character; the pipe
  // tells which.
  for (int reads = 0;; ++reads) {
    Check(reads <= static_cast<int>(size) + 1);
    const int kind = wget_wch(terminal.window, &value);
    if (kind == ERR) {
      int left = 0;
      ioctl(terminal.read_end, FIONREAD, &left);
      if (left == 0) break;
      only_characters = false;
      continue;
    }
    const pc::TerminalInput input{kind == KEY_CODE_YES, static_cast<std::uint32_t>(value)};
    batch.push_back(input);
    const std::optional<pc::Key> key = pc::DecodeTerminalKey(input);
    if (input.function_key) {
      only_characters = false;
      if (key) Check(key->scan != 0);
      continue;
    }
    characters.push_back(static_cast<char32_t>(value));
    if (!key) {
      // Only a character that code page 437 lacks has no key.
      Check(value >= 0x80 && !pc::UnicodeToCp437(static_cast<char32_t>(value)));
    } else if (value >= 0x80) {
      // Typed as with Alt and the keypad: no scan code, the code page's byte (some below 20h,
      // the glyphs of the control bytes).
      // The byte is the character's own glyph or one it stands for (Greek mu for the micro
      // sign): the glyph the screen then shows is typed as the same byte.
      Check(key->scan == 0 && key->ascii != 0);
      Check(pc::UnicodeToCp437(pc::Cp437ToUnicode(key->ascii)) == key->ascii);
    } else if (value >= 0x20 && value < 0x7F) {
      Check(key->ascii == value && key->scan != 0);
    }
  }
  flushinp();

  // The terminal PC takes late answers out of what was read before the keys are decoded: what
  // is kept is what was read, in its order, but for the answers.
  const std::optional<std::vector<pc::TerminalInput>> kept = pc::WithoutLateAnswers(batch, true);
  Check(kept.has_value() && kept->size() <= batch.size());
  std::size_t next = 0;
  for (const pc::TerminalInput& each : *kept) {
    while (next < batch.size() &&
           (batch[next].function_key != each.function_key || batch[next].value != each.value)) {
      ++next;
    }
    Check(next < batch.size());
    ++next;
  }

  if (only_characters) {
    if (const std::optional<std::vector<char32_t>> text = PrintableText(data, size)) {
      Check(characters == *text);
    }
  }
  return 0;
}
