#include "tests/terminals/picture_output.h"

#include <cstddef>

namespace terminals {
namespace {

constexpr std::string_view kEnd = "\x1b\\";
// Fewer bytes than the symbols of an 80 by 25 screen: the start's queries and set-up.
constexpr std::size_t kSymbolScreen = 4000;

bool SixelsEnded(std::string_view output) {
  const std::size_t start = output.rfind("\x1bP");
  return start != std::string_view::npos && output.find(kEnd, start) != std::string_view::npos;
}

bool KittyEnded(std::string_view output) {
  std::size_t start = output.size();
  while ((start = output.rfind("\x1b_G", start == 0 ? 0 : start - 1)) != std::string_view::npos) {
    const std::size_t end = output.find(kEnd, start);
    const std::string_view control = output.substr(start + 3, output.find(';', start) - start - 3);
    const bool query = control.find("a=q") != std::string_view::npos;
    if (!query) {
      return end != std::string_view::npos && control.find("m=1") == std::string_view::npos;
    }
    if (start == 0) break;
  }
  return false;
}

}  // namespace

bool HoldsWholePicture(std::string_view output, std::string_view graphics) {
  if (graphics == "sixels") return SixelsEnded(output);
  if (graphics == "kitty") return KittyEnded(output);
  return output.size() >= kSymbolScreen;
}

}  // namespace terminals
