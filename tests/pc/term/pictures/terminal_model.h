// A terminal for the graphics renderer's tests to play its output into: cells with a character
// and direct colours, pictures (sixel and kitty) where they were put, and which rows the last
// output wrote. It knows what chafa and the renderer send to a terminal with direct colours;
// anything else is kept in `unknown`, so that a test sees it.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pc::testing {

inline constexpr std::uint32_t kDefaultColour = 0xFF000000;

struct ModelCell {
  char32_t character = U' ';
  std::uint32_t foreground = kDefaultColour;  // 0xRRGGBB
  std::uint32_t background = kDefaultColour;
  bool operator==(const ModelCell&) const = default;
};

struct ModelPicture {
  int row = 0;  // from 0
  int column = 0;
  std::string sequence;             // from ESC P or ESC _ to the closing ESC backslash
  std::vector<std::string> chunks;  // a kitty picture's chunks after the first, each whole
};

class TerminalModel {
 public:
  TerminalModel(int columns, int rows);

  // Plays bytes in; `touched_rows`, `pictures` and `clears` then tell what they did.
  void Play(std::string_view bytes);

  const ModelCell& At(int row, int column) const { return cells_[row * columns_ + column]; }
  // The one colour a cell shows, if it shows one: a blank's background, a full block's
  // foreground, or both colours when they are the same.
  std::optional<std::uint32_t> SolidColour(int row, int column) const;
  bool SameCells(const TerminalModel& other) const { return cells_ == other.cells_; }

  std::set<int> touched_rows;
  std::vector<ModelPicture> pictures;
  int clears = 0;
  std::vector<std::string> unknown;

 private:
  void Csi(std::string_view parameters, char final);
  void Sgr(const std::vector<int>& values);
  void Put(char32_t character);

  int columns_;
  int rows_;
  std::vector<ModelCell> cells_;
  int row_ = 0;
  int column_ = 0;
  std::uint32_t foreground_ = kDefaultColour;
  std::uint32_t background_ = kDefaultColour;
  bool inverse_ = false;
  char32_t last_ = U' ';
};

}  // namespace pc::testing
