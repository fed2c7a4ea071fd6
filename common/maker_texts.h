// The maker's lines that the screens of every program show. Each is padded with spaces to the
// width of the panel that shows it: 36 for the title panel, 35 for the maker panel.
#pragma once

#include <string_view>

namespace talv::maker {

inline constexpr std::string_view kNoticeLine = "    (C) 2026 Talvergardion Works    ";
inline constexpr std::string_view kAuthorLine = "    Written by the Works lock team  ";

inline constexpr std::string_view kName = "      Talvergardion Works Ltd.     ";
inline constexpr std::string_view kStreet = "          12 Harbour Lane          ";
inline constexpr std::string_view kTown = "        Easthaven  EH1 2AB         ";
inline constexpr std::string_view kTelephone = "      Telephone 0100 555 0142      ";

static_assert(kNoticeLine.size() == 36 && kAuthorLine.size() == 36);
static_assert(kName.size() == 35 && kStreet.size() == 35 && kTown.size() == 35 &&
              kTelephone.size() == 35);

}  // namespace talv::maker
