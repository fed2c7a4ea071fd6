// A picture as kitty graphics: RGB pixels compressed with zlib (o=z), as ONE base64 text cut
// into chunks of at most 4096 bytes, m=1 on every chunk but the last, so that base64's padding
// comes only at the very end. The picture is placed over `columns` by `rows` cells from the
// cursor, and the terminal scales it to them; the cursor stays where it was (C=1), and the
// terminal answers nothing (q=2), which would otherwise arrive as typed keys.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pc {

inline constexpr std::size_t kKittyChunkBytes = 4096;

// `rgb`: three bytes a pixel, rows top down, at least width * height of them.
void AppendKittyPicture(std::span<const std::uint8_t> rgb, int width, int height, int columns,
                        int rows, std::string& out);

}  // namespace pc
