/*
 * Decides from a program file's header and size whether it could be loaded.
 */
#include "pc/emulated/program_file.h"

#include "pc/dos_types.h"
#include "pc/program_image.h"

namespace pc {

LoadCheck CheckProgramImage(const ProgramFile& file) {
  const ImageNeed need = ProgramImageNeed(file.header.data(), file.header_bytes, file.size);
  LoadCheck check{need.error, need.paragraphs};
  // An error from the header stands; an image of exactly kFreeProgramParagraphs still fits.
  if (check.error == 0 && check.paragraphs > kFreeProgramParagraphs) {
    check.error = dos_error::kNotEnoughMemory;
  }
  return check;
}

}  // namespace pc
