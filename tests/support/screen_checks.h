// Checks of a text screen that tests of every program make: the colours of an area, and
// whether a text stands anywhere on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "pc/emulated/text_screen.h"

namespace talv::testing {

// Every cell of a rectangle has the attribute; answers the first cell that has not.
inline ::testing::AssertionResult AreaHasAttribute(const pc::TextScreen& screen, int top, int left,
                                                   int bottom, int right, std::uint8_t attribute) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      if (screen.Attribute(row, column) != attribute) {
        return ::testing::AssertionFailure()
               << "cell " << row << "," << column << " has attribute " << std::hex
               << int{screen.Attribute(row, column)} << ", not " << int{attribute};
      }
    }
  }
  return ::testing::AssertionSuccess();
}

inline bool ScreenShows(const pc::TextScreen& screen, std::string_view text) {
  for (int row = 1; row <= pc::TextScreen::kRows; ++row) {
    if (screen.Text(row).find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace talv::testing
