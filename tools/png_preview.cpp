#include "tools/png_preview.h"

#include <vector>

#include "tools/png_file.h"

namespace tools {

bool WritePngPreview(const std::string& file, const IndexedImage& image, const Palette16& palette,
                     int display_rows) {
  const int rows = display_rows > 0 ? display_rows : image.height;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width) * rows * 3);
  for (int y = 0; y < rows; ++y) {
    const int source = y * image.height / rows;
    for (int x = 0; x < image.width; ++x) {
      const Rgb colour = palette[image.at(x, source) & 0x0F];
      std::uint8_t* out = &rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
      out[0] = colour.r;
      out[1] = colour.g;
      out[2] = colour.b;
    }
  }
  return WritePng(file, image.width, rows, rgb).empty();
}

}  // namespace tools
