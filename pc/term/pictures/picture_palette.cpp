/*
 * Collects the distinct colours of frames in order of first appearance and maps pixels to their
 * positions in that list. Learn only appends, so an index once given stays valid; Index answers
 * from a one-entry cache and falls back on a search by Nearest.
 */
#include "pc/term/pictures/picture_palette.h"

#include <algorithm>

namespace pc {
namespace {

std::uint32_t Packed(const std::uint8_t* pixel) {
  return static_cast<std::uint32_t>(pixel[0]) << 16 | static_cast<std::uint32_t>(pixel[1]) << 8 |
         pixel[2];
}

int Channel(std::uint32_t colour, int shift) {
  return static_cast<int>(colour >> shift & 0xFF);
}

}  // namespace

void PicturePalette::Learn(std::span<const std::uint8_t> rgb) {
  // No packed colour has its top byte set, so this value matches no pixel and the first one is
  // always looked at.
  std::uint32_t last = 0xFFFFFFFF;
  for (std::size_t at = 0; at + 3 <= rgb.size(); at += 3) {
    const std::uint32_t colour = Packed(&rgb[at]);
    if (colour == last) continue;
    last = colour;
    if (colours_.size() < kMaxColours &&
        std::find(colours_.begin(), colours_.end(), colour) == colours_.end()) {
      colours_.push_back(colour);
    }
  }
  // A register added just now may be nearer than the cached answer, so the next lookup must search
  // again.
  last_colour_ = 0xFFFFFFFF;
}

std::uint8_t PicturePalette::Index(const std::uint8_t* pixel) const {
  const std::uint32_t colour = Packed(pixel);
  if (colour != last_colour_) {
    last_colour_ = colour;
    last_index_ = Nearest(colour);
  }
  return last_index_;
}

std::uint8_t PicturePalette::Nearest(std::uint32_t colour) const {
  std::size_t best = 0;
  // Negative until a first candidate is taken. On a tie the lower register wins, and with no
  // colours at all the result is 0.
  long best_distance = -1;
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    long distance = 0;
    for (int shift : {16, 8, 0}) {
      const long difference = Channel(colour, shift) - Channel(colours_[i], shift);
      distance += difference * difference;
    }
    if (best_distance < 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
      if (distance == 0) break;
    }
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace pc
