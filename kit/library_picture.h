// A picture from a picture library, start to end: the library opened read-only, the entry
// found, its PCX picture decoded into the sink, the library closed again whatever happened.
#pragma once

#include <cstdint>

#include "kit/picture_kit.h"
#include "kit/picture_sink.h"
#include "pc/bytes.h"
#include "pc/pc.h"

namespace talv {

// library_name is the zero-terminated DOS path ("TALVSHOW.PCL"); picture_name is looked up in
// directory form. kDone, or the first failure (picture_result).
std::int16_t DrawLibraryPicture(pc::Pc& pc, PictureKit& kit, const char* library_name,
                                pc::ByteView picture_name, PictureSink& sink);

}  // namespace talv
