// Writes the fuzzer's seed corpus into the directory given: small picture libraries made by the
// tools, one for each layout and line form, and a few that the lookup must refuse.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/pcx_encoder.h"
#include "tools/picture_library_writer.h"

namespace {

tools::IndexedImage Stripes(int width, int height) {
  tools::IndexedImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.at(x, y) = static_cast<std::uint8_t>((x / 3 + y) % 16);
  }
  return image;
}

std::string Pcx(
    tools::PcxLayout layout, int width, int height,
    void (*adjust)(tools::PcxOptions&) = [](tools::PcxOptions&) {}) {
  tools::PcxOptions options;
  options.layout = layout;
  adjust(options);
  tools::IndexedImage image = Stripes(width, height);
  if (layout == tools::PcxLayout::kOnePlane) {
    for (auto& pixel : image.pixels) pixel &= 1;
  }
  return tools::EncodePcx(image, options);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seed_corpus DIR\n");
    return 2;
  }
  using tools::PcxLayout;
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  };
  const std::string planes = Pcx(PcxLayout::kFourPlanes, 24, 6);
  const std::string mono = Pcx(PcxLayout::kOnePlane, 40, 5);
  write("both", tools::WriteLibrary({{"TALVSHEG.PCX", mono}, {"TALVSHVG.PCX", planes}}));
  write("packed", tools::WriteLibrary({{"TALVSHVG.PCX", Pcx(PcxLayout::kPackedNibbles, 13, 4)}}));
  write("padded", tools::WriteLibrary({{"TALVSHVG.PCX", Pcx(PcxLayout::kFourPlanes, 21, 3,
                                                            [](tools::PcxOptions& o) {
                                                              o.bytes_per_line = 5;
                                                              o.padding = 0xFF;
                                                            })}}));
  write("runs-across-lines",
        tools::WriteLibrary({{"TALVSHEG.PCX", Pcx(PcxLayout::kOnePlane, 64, 6,
                                                  [](auto& o) { o.runs_across_lines = true; })}}));
  write("wider-than-screen",
        tools::WriteLibrary({{"TALVSHEG.PCX", Pcx(PcxLayout::kOnePlane, 700, 2)}}));
  write("lying-header",
        tools::WriteLibrary(
            {{"TALVSHVG.PCX", Pcx(PcxLayout::kFourPlanes, 16, 2,
                                  [](tools::PcxOptions& o) { o.header_height = 9; })}}));
  std::vector<tools::LibraryEntry> marked = {{"TALVSHEG.PCX", mono}, {"TALVSHVG.PCX", planes}};
  marked[0].mark = 0x02;
  write("wrong-mark", tools::WriteLibrary(marked));
  std::vector<tools::LibraryEntry> long_entry = {{"TALVSHEG.PCX", mono}, {"TALVSHVG.PCX", planes}};
  long_entry[0].length = 0x00100000;
  write("length-past-end", tools::WriteLibrary(long_entry));
  return 0;
}
