// Lines of type rendered with FreeType into a coverage mask, for a screen whose pixels are
// taller than wide: the glyphs are squeezed vertically by the pixel aspect so that they look
// right on the monitor.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tools/coverage_mask.h"

namespace tools {

struct TextBox {
  int left = 0, top = 0, right = 0, bottom = 0;  // the inked pixels, right and bottom outside
};

class TypeSetter {
 public:
  // rows_per_unit: pixel rows for each unit of width (350 / 480 on a 4:3 monitor at 640x350).
  TypeSetter(const std::string& font_file, float rows_per_unit);
  ~TypeSetter();
  TypeSetter(const TypeSetter&) = delete;
  TypeSetter& operator=(const TypeSetter&) = delete;

  // Width of the line in pixels at the size (pixels per em, across), with extra tracking
  // between letters.
  float Width(std::string_view text, float em, float tracking = 0) const;
  // Draws the line with its baseline at the row, starting at x; returns the inked box.
  TextBox Draw(CoverageMask& mask, std::string_view text, float em, float x, int baseline,
               float tracking = 0) const;

 private:
  struct Face;
  std::unique_ptr<Face> face_;
  float rows_per_unit_;
};

}  // namespace tools
