#include "tools/type_setter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tools {

struct TypeSetter::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {

// Sizes are set in 26.6 fixed point at 72 dots an inch across, fewer down.
void SetSize(FT_Face face, float em, float rows_per_unit) {
  const auto size = static_cast<FT_F26Dot6>(std::lround(em * 64));
  const auto vertical_dpi = static_cast<FT_UInt>(std::lround(72 * rows_per_unit));
  if (FT_Set_Char_Size(face, size, size, 72, vertical_dpi) != 0) {
    throw std::runtime_error("the font cannot be set at that size");
  }
}

}  // namespace

TypeSetter::TypeSetter(const std::string& font_file, float rows_per_unit)
    : face_(std::make_unique<Face>()), rows_per_unit_(rows_per_unit) {
  if (FT_Init_FreeType(&face_->library) != 0) throw std::runtime_error("FreeType will not start");
  if (FT_New_Face(face_->library, font_file.c_str(), 0, &face_->face) != 0) {
    throw std::runtime_error("cannot read the font " + font_file);
  }
}

TypeSetter::~TypeSetter() = default;

float TypeSetter::Width(std::string_view text, float em, float tracking) const {
  FT_Face face = face_->face;
  SetSize(face, em, rows_per_unit_);
  float pen = 0;
  FT_UInt previous = 0;
  for (char c : text) {
    const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<unsigned char>(c));
    if (previous != 0 && FT_HAS_KERNING(face)) {
      FT_Vector kern;
      FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kern);
      pen += static_cast<float>(kern.x) / 64.0f;
    }
    if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0) continue;
    pen += static_cast<float>(face->glyph->advance.x) / 64.0f + tracking;
    previous = glyph;
  }
  return pen - tracking;
}

TextBox TypeSetter::Draw(CoverageMask& mask, std::string_view text, float em, float x, int baseline,
                         float tracking) const {
  FT_Face face = face_->face;
  SetSize(face, em, rows_per_unit_);
  TextBox box{mask.width, mask.height, 0, 0};
  float pen = x;
  FT_UInt previous = 0;
  for (char c : text) {
    const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<unsigned char>(c));
    if (previous != 0 && FT_HAS_KERNING(face)) {
      FT_Vector kern;
      FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kern);
      pen += static_cast<float>(kern.x) / 64.0f;
    }
    // The pen's fraction of a pixel goes into the outline, so spacing stays even.
    const float whole = std::floor(pen);
    FT_Vector shift{static_cast<FT_Pos>(std::lround((pen - whole) * 64)), 0};
    FT_Set_Transform(face, nullptr, &shift);
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) continue;
    const FT_GlyphSlotRec* slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int left = static_cast<int>(whole) + slot->bitmap_left;
    const int top = baseline - slot->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      for (unsigned col = 0; col < bitmap.width; ++col) {
        const std::uint8_t value = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col];
        if (value == 0) continue;
        const int px = left + static_cast<int>(col), py = top + static_cast<int>(row);
        mask.Add(px, py, static_cast<float>(value) / 255.0f);
        box.left = std::min(box.left, px);
        box.top = std::min(box.top, py);
        box.right = std::max(box.right, px + 1);
        box.bottom = std::max(box.bottom, py + 1);
      }
    }
    pen += static_cast<float>(slot->advance.x) / 64.0f + tracking;
    previous = glyph;
  }
  FT_Set_Transform(face, nullptr, nullptr);
  return box;
}

}  // namespace tools
