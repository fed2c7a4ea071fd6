// The program-wide state of TALVSHOW: one instance, alive for the whole run.
#pragma once

#include <cstdint>
#include <span>

#include "kit/picture_kit.h"
#include "pc/pc.h"
#include "runtime/runtime.h"
#include "talvshow/big_text.h"
#include "talvshow/twinkle_effect.h"

namespace talv {

inline constexpr std::size_t kWorkBufferSize = 20000;

struct TalvshowProgram {
  // The work buffer is reserved by the program's entry for the whole run (outside its stack:
  // a DOS program of ours has one 64 KB segment).
  TalvshowProgram(pc::Pc& pc, std::span<std::uint8_t, kWorkBufferSize> buffer)
      : rt(pc), work_buffer(buffer) {}

  rt::Runtime rt;
  std::span<std::uint8_t, kWorkBufferSize> work_buffer;
  PictureKit kit;
  TwinkleEffect twinkle;
  BigTextWriter big_text;
};

}  // namespace talv
