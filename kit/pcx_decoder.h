// Decoding a PCX picture (run-length encoded, 2 or 16 colours) as it streams from a file:
// 1 bit per pixel in 1 or 4 planes, or 4 bits per pixel in 1 plane, any bytes per line that
// holds the width. Rows and columns past the screen are clipped.
//
// The work buffer holds everything: the 128-byte header first, then one decoded line, a plane
// row converted from packed pixels, and the rest for reading the file.
#pragma once

#include <cstdint>

#include "kit/picture_kit.h"
#include "kit/picture_sink.h"
#include "pc/pc.h"

namespace talv {

inline constexpr std::uint16_t kPcxHeaderSize = 128;

// Decodes the picture that starts at the file's position and is length bytes long, handing it
// to the sink. Nothing past those bytes is read.
std::int16_t DecodePcx(pc::Pc& pc, PictureKit& kit, std::uint16_t handle, std::uint32_t length,
                       PictureSink& sink);

}  // namespace talv
