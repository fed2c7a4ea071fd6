/*
 * Replays the bytes a renderer sent to a terminal and keeps what they leave behind: a grid of
 * coloured characters, the pictures with the cell each was sent at, and the rows written to. Play
 * splits the bytes into CSI sequences, pictures and UTF-8 characters; Csi moves the cursor, clears
 * or hands colours to Sgr, and Put writes a cell. All of them share the cursor and the current
 * colours. What the model does not understand goes into `unknown`, so a test can demand that it
 * stays empty.
 */
#include "tests/pc/term/pictures/terminal_model.h"

#include <charconv>

namespace pc::testing {
namespace {

// An empty text still gives one entry: "" is {-1} and "5;" is {5, -1}. Or turns the -1 into the
// default of the command at hand.
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers;
  while (true) {
    const std::size_t end = std::min(text.find(';'), text.size());
    int value = -1;  // an empty parameter
    if (end > 0) std::from_chars(text.data(), text.data() + end, value);
    numbers.push_back(value);
    if (end == text.size()) return numbers;
    text.remove_prefix(end + 1);
  }
}

int Or(const std::vector<int>& numbers, std::size_t i, int fallback) {
  return i < numbers.size() && numbers[i] >= 0 ? numbers[i] : fallback;
}

}  // namespace

TerminalModel::TerminalModel(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns) * rows) {}

// Put has already swapped inverse colours, so the cell holds them as they appear on the screen.
std::optional<std::uint32_t> TerminalModel::SolidColour(int row, int column) const {
  const ModelCell& cell = At(row, column);
  if (cell.character == U' ') return cell.background;
  if (cell.character == U'\u2588') return cell.foreground;
  if (cell.foreground == cell.background) return cell.foreground;
  return std::nullopt;
}

// The records cleared here belong to one call; cells, cursor, colours and `unknown` carry over to
// the next. A sequence cut off at the end is reported, not resumed, so each call needs whole
// sequences.
void TerminalModel::Play(std::string_view bytes) {
  touched_rows.clear();
  pictures.clear();
  clears = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1B && i + 1 < bytes.size()) {
      const char kind = bytes[i + 1];
      if (kind == '[') {
        std::size_t end = i + 2;
        while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
        if (end == bytes.size()) {
          unknown.push_back("unfinished CSI");
          return;
        }
        Csi(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
      } else if (kind == 'P' || kind == '_') {
        const std::size_t end = bytes.find("\x1b\\", i + 2);
        if (end == std::string_view::npos) {
          unknown.push_back("unfinished picture");
          return;
        }
        const std::string_view sequence = bytes.substr(i, end + 2 - i);
        // A kitty picture comes in chunks: the ones after the first continue it.
        const bool continues = kind == '_' && sequence.starts_with("\x1b_Gm=");
        // The cursor stays where it was: a picture does not advance it here.
        if (!continues) pictures.push_back({row_, column_, std::string(sequence), {}});
        if (continues && !pictures.empty()) pictures.back().chunks.emplace_back(sequence);
        // Deleting pictures draws nothing, so it touches no row.
        if (!continues && !sequence.starts_with("\x1b_Ga=d")) touched_rows.insert(row_);
        i = end + 2;
      } else {
        unknown.push_back(std::string(bytes.substr(i, 2)));
        i += 2;
      }
      continue;
    }
    // UTF-8
    char32_t character = byte;
    int length = 1;
    if (byte >= 0xF0) {
      character = byte & 0x07;
      length = 4;
    } else if (byte >= 0xE0) {
      character = byte & 0x0F;
      length = 3;
    } else if (byte >= 0xC0) {
      character = byte & 0x1F;
      length = 2;
    } else if (byte < 0x20 || byte >= 0x80) {
      // Control characters end up here too, line feeds and a lone final ESC included, as do stray
      // continuation bytes.
      unknown.push_back("byte " + std::to_string(byte));
      ++i;
      continue;
    }
    // U+2588 comes as E2 96 88: 2, then 0x96, then 0x2588.
    for (int k = 1; k < length && i + k < bytes.size(); ++k) {
      character = (character << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    }
    Put(character);
    i += length;
  }
}

void TerminalModel::Csi(std::string_view parameters, char final) {
  if (!parameters.empty() && parameters[0] == '?') {
    if (final != 'h' && final != 'l') unknown.push_back("CSI " + std::string(parameters) + final);
    return;  // private modes (the synchronised update) change nothing here
  }
  const std::vector<int> numbers = Numbers(parameters);
  switch (final) {
    case 'H':
      // Positions count from 1 in the sequence and from 0 here. They are not clamped; Put reports
      // a character that falls outside.
      row_ = Or(numbers, 0, 1) - 1;
      column_ = Or(numbers, 1, 1) - 1;
      return;
    case 'C':
      column_ += Or(numbers, 0, 1);
      return;
    case 'J':
      // Only the clearing of the whole screen is modelled; other forms break out to be reported
      // below.
      if (Or(numbers, 0, 0) != 2) break;
      cells_.assign(cells_.size(), ModelCell{});
      ++clears;
      return;
    case 'm':
      Sgr(numbers);
      return;
    case 'b':
      for (int n = Or(numbers, 0, 1); n > 0; --n) Put(last_);
      return;
    default:
      break;
  }
  unknown.push_back("CSI " + std::string(parameters) + final);
}

void TerminalModel::Sgr(const std::vector<int>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int value = values[i] < 0 ? 0 : values[i];
    // A bare "CSI m" arrives as {-1} and so resets as well.
    if (value == 0) {
      foreground_ = background_ = kDefaultColour;
      inverse_ = false;
    } else if (value == 7 || value == 27) {
      inverse_ = value == 7;
    } else if ((value == 38 || value == 48) && Or(values, i + 1, 0) == 2 && i + 4 < values.size()) {
      const std::uint32_t colour = static_cast<std::uint32_t>(
          (Or(values, i + 2, 0) << 16) | (Or(values, i + 3, 0) << 8) | Or(values, i + 4, 0));
      (value == 38 ? foreground_ : background_) = colour;
      // Skips the 2 and the three components, so that in 38;2;0;170;0 the 170 is not taken for a
      // code of its own.
      i += 4;
    } else if (value == 39) {
      foreground_ = kDefaultColour;
    } else if (value == 49) {
      background_ = kDefaultColour;
    } else {
      unknown.push_back("SGR " + std::to_string(value));
    }
  }
}

void TerminalModel::Put(char32_t character) {
  last_ = character;
  if (row_ < 0 || row_ >= rows_ || column_ < 0 || column_ >= columns_) {
    unknown.push_back("outside the terminal at " + std::to_string(row_) + "," +
                      std::to_string(column_));
    return;
  }
  cells_[row_ * columns_ + column_] = inverse_ ? ModelCell{character, background_, foreground_}
                                               : ModelCell{character, foreground_, background_};
  touched_rows.insert(row_);
  // There is no wrapping: after the last column the cursor stands outside, and another character
  // is reported.
  ++column_;
}

}  // namespace pc::testing
