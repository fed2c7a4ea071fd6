// How a graphics frame reaches the terminal: as character symbols (any terminal with colours),
// as sixel pictures or as kitty pictures (terminals that show pixels).
#pragma once

#include <optional>
#include <string_view>

namespace pc {

enum class GraphicsKind { kSymbols, kSixels, kKitty };

// "symbols", "sixels", "kitty"; nullopt for anything else.
std::optional<GraphicsKind> ParseGraphicsKind(std::string_view text);
std::string_view GraphicsKindName(GraphicsKind kind);

}  // namespace pc
