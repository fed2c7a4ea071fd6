// Draws TALVSHOW's title pictures and writes the picture library TALVSHOW.PCL that holds them:
// TALVSHVG.PCX in 16 colours, TALVSHEG.PCX in 2. With --preview, also PNG files of both, at
// their own pixels and as a 4:3 monitor shows them.
//
//   make_title_pictures --title-font FONT --text-font FONT --library FILE [--preview DIR]
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/pcx_encoder.h"
#include "tools/picture_library_writer.h"
#include "tools/png_preview.h"
#include "tools/title_scene.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: make_title_pictures --title-font FONT --text-font FONT --library FILE "
               "[--preview DIR]\n");
  return 2;
}

bool Preview(const std::filesystem::path& dir, const std::string& name,
             const tools::TitlePicture& picture) {
  return tools::WritePngPreview((dir / (name + ".png")).string(), picture.image, picture.palette) &&
         tools::WritePngPreview((dir / (name + "-4x3.png")).string(), picture.image,
                                picture.palette, 480);
}

}  // namespace

int main(int argc, char** argv) {
  tools::TitleFonts fonts;
  std::string library, preview;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--title-font") {
      fonts.title = argv[i + 1];
    } else if (option == "--text-font") {
      fonts.text = argv[i + 1];
    } else if (option == "--library") {
      library = argv[i + 1];
    } else if (option == "--preview") {
      preview = argv[i + 1];
    } else {
      return Usage();
    }
  }
  if (argc % 2 == 0 || fonts.title.empty() || fonts.text.empty() || library.empty()) return Usage();

  try {
    const tools::TitlePicture colour = tools::DrawColourTitle(fonts);
    const tools::TitlePicture two = tools::DrawTwoColourTitle(fonts);
    tools::PcxOptions planes;
    planes.layout = tools::PcxLayout::kFourPlanes;
    planes.palette = colour.palette;
    tools::PcxOptions one_plane;
    one_plane.layout = tools::PcxLayout::kOnePlane;
    one_plane.palette = two.palette;
    const std::string bytes = tools::WriteLibrary({
        {tools::DirectoryForm("TALVSHVG.PCX"), tools::EncodePcx(colour.image, planes)},
        {tools::DirectoryForm("TALVSHEG.PCX"), tools::EncodePcx(two.image, one_plane)},
    });
    std::ofstream out(library, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "make_title_pictures: cannot write %s\n", library.c_str());
      return 1;
    }
    if (!preview.empty()) {
      std::filesystem::create_directories(preview);
      if (!Preview(preview, "TALVSHVG", colour) || !Preview(preview, "TALVSHEG", two)) {
        std::fprintf(stderr, "make_title_pictures: cannot write the previews in %s\n",
                     preview.c_str());
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_title_pictures: %s\n", e.what());
    return 1;
  }
  return 0;
}
