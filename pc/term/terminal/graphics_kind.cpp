/*
 * Both lookups scan one table of kinds and words, so parsing and naming cannot disagree.
 */
#include "pc/term/terminal/graphics_kind.h"

#include <array>
#include <utility>

namespace pc {
namespace {

constexpr std::array<std::pair<GraphicsKind, std::string_view>, 3> kNames = {{
    {GraphicsKind::kSymbols, "symbols"},
    {GraphicsKind::kSixels, "sixels"},
    {GraphicsKind::kKitty, "kitty"},
}};

}  // namespace

std::optional<GraphicsKind> ParseGraphicsKind(std::string_view text) {
  for (const auto& [kind, name] : kNames) {
    // The match is exact and case-sensitive: "Sixels" or an empty text gives nullopt.
    if (text == name) return kind;
  }
  return std::nullopt;
}

std::string_view GraphicsKindName(GraphicsKind kind) {
  for (const auto& [each, name] : kNames) {
    if (each == kind) return name;
  }
  // Reached only by a kind without a row in kNames.
  return {};
}

}  // namespace pc
