#include "kit/picture_kit.h"

namespace talv {

void SetPictureBuffer(PictureKit& kit, std::span<std::uint8_t> buffer) {
  kit.buffer = buffer;
}

}  // namespace talv
