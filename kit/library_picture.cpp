#include "kit/library_picture.h"

#include "kit/library_lookup.h"
#include "kit/pcx_decoder.h"

namespace talv {

std::int16_t DrawLibraryPicture(pc::Pc& pc, PictureKit& kit, const char* library_name,
                                pc::ByteView picture_name, PictureSink& sink) {
  EntryName name{};
  if (!ToEntryName(picture_name, name)) return picture_result::kBadName;
  const pc::DosResult opened = pc.DosOpen(library_name, pc::open_mode::kReadOnly);
  if (opened.failed()) return picture_result::kNoLibrary;
  const std::uint16_t handle = opened.ax;
  std::uint32_t length = 0;
  std::int16_t result = FindLibraryEntry(pc, kit, handle, name, length);
  if (result == picture_result::kDone) result = DecodePcx(pc, kit, handle, length, sink);
  const pc::DosResult closed = pc.DosClose(handle);
  if (result == picture_result::kDone && closed.failed()) result = picture_result::kReadFailed;
  return result;
}

}  // namespace talv
