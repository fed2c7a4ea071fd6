// What TALVGATE shows, as the tests of every machine look for it on the screen.
#pragma once

namespace talv::testing::lock_text {

inline constexpr char kMissingFiles[] = "The needed files were not located";
inline constexpr char kMissingFilesKey[] = "press any key to contine";
inline constexpr char kLocked[] = "This System is  LOCKED!";
inline constexpr char kPrompt[] = "Enter your password to gain system access.";
inline constexpr char kDenied[] = "Access denied!  Please recheck your password and re-enter.";
inline constexpr char kLockedOut[] = "YOUR SYSTEM IS LOCKED OUT YOU MUST REBOOT!";
inline constexpr char kPermitted[] = "ACCESS PERMITTED.";

}  // namespace talv::testing::lock_text
