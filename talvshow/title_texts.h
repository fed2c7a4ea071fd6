// The texts of the title program's screens in the maker's voice: the text title shown on
// displays without EGA or VGA, and the information box. Each has the length its place on the
// screen gives it.
#pragma once

#include <string_view>

namespace talv::title_text {

// The text title's maker lines at row 1 to 4, column 27: 26 characters each.
inline constexpr std::string_view kMakerName = " Talvergardion Works Ltd. ";
inline constexpr std::string_view kMakerStreet = "     12 Harbour Lane      ";
inline constexpr std::string_view kMakerTown = "    Easthaven  EH1 2AB    ";
inline constexpr std::string_view kMakerTelephone = " Telephone 0100 555 0142  ";

inline constexpr std::string_view kGreeting = "To all concerned:";
// Row 16, column 15: the permission to distribute, which the next line ends.
inline constexpr std::string_view kPermission =
    "Harbour Disks has permission to distribute this program on";
inline constexpr std::string_view kMedium = "CD ROMs only.";
inline constexpr std::string_view kSigner = "Ilse Marrowgate";
inline constexpr std::string_view kSignerTitle = "President";
inline constexpr std::string_view kProductLine = "TALVERGARDION, ver. 1.5.0";
inline constexpr std::string_view kTrademark =
    "TALVERGARDION is a trademark of Talvergardion Works Ltd.";

static_assert(kMakerName.size() == 26 && kMakerStreet.size() == 26 && kMakerTown.size() == 26 &&
              kMakerTelephone.size() == 26);
static_assert(kPermission.size() == 58 && kSigner.size() == 15 && kTrademark.size() == 56);

// The information box's lines between its vertical lines: 39 characters each.
inline constexpr std::string_view kBoxVersion = "   TALVERGARDION, Version 1.5.0        ";
inline constexpr std::string_view kBoxAuthor = "   Written by the Works lock team      ";
inline constexpr std::string_view kBoxDistributor = "   Distributed by Talvergardion Works  ";
inline constexpr std::string_view kBoxTelephone = "   Telephone 0100 555 0142             ";

static_assert(kBoxVersion.size() == 39 && kBoxAuthor.size() == 39 && kBoxDistributor.size() == 39 &&
              kBoxTelephone.size() == 39);

}  // namespace talv::title_text
