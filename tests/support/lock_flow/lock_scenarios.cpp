#include "tests/support/lock_flow/lock_scenarios.h"

#include "tests/support/lock_flow/lock_texts.h"

namespace talv::testing {
namespace {

using Kind = LockStep::Kind;
namespace text = lock_text;

constexpr char kPassword[] = "Open Sesame";

LockStep Sees(std::string shown, std::string screen = {}) {
  return {.kind = Kind::kSees, .text = std::move(shown), .screen = std::move(screen)};
}
LockStep Press(LockKey key) {
  return {.kind = Kind::kPress, .key = key};
}
LockStep TypeLine(std::string line) {
  return {.kind = Kind::kTypeLine, .text = std::move(line)};
}
LockStep Waits() {
  return {.kind = Kind::kWaits};
}
LockStep Stands() {
  return {.kind = Kind::kStands};
}
LockStep Ends(int exit_code) {
  return {.kind = Kind::kEnds, .exit_code = exit_code};
}
LockStep EndsAtOnce(int exit_code) {
  return {.kind = Kind::kEnds, .exit_code = exit_code, .at_once = true};
}

// A wrong password and its denial, which a key ends for the prompt again.
void Denied(std::vector<LockStep>& steps, const std::string& wrong) {
  steps.push_back(TypeLine(wrong));
  steps.push_back(Sees(text::kDenied, "denial"));
  steps.push_back(Sees("ACCESS DENIED! - ACCESS DENIED"));
  steps.push_back(Press(LockKey::kSpace));
  steps.push_back(Sees(text::kPrompt));
}

std::vector<LockScenario> Build() {
  std::vector<LockScenario> scenarios;
  // The notice names every needed file, whichever is missing, and waits for its key; the lock
  // never comes.
  scenarios.push_back(
      {"MissingFileShowsTheNotice",
       kPassword,
       {"KLAMPO.EXE"},
       {Sees(text::kMissingFiles, "missing_files_notice"), Sees("TALVSET.EXE, PASSWORD.SCR,"),
        Sees(text::kMissingFilesKey), Waits(), Press(LockKey::kSpace), Ends(0)}});
  scenarios.push_back({"NoPasswordSetEndsAtOnce", "", {}, {EndsAtOnce(0)}});

  // Any key at the lock screen brings the prompt; a password differing in case or by a space
  // is wrong.
  LockScenario access{"TwoDenialsThenTheRightPasswordGivesAccess", kPassword, {}, {}};
  access.steps = {Sees(text::kLocked, "lock_screen"), Press(LockKey::kLetter),
                  Sees(text::kPrompt, "prompt")};
  Denied(access.steps, "open sesame");
  Denied(access.steps, "Open Sesame ");
  access.steps.push_back(TypeLine(kPassword));
  access.steps.push_back(Sees(text::kPermitted, "access"));
  access.steps.push_back(Ends(0));
  scenarios.push_back(std::move(access));

  // An ENTER alone is a try as well; after the third the machine stands until a reset.
  LockScenario lock_out{"ThirdWrongPasswordLocksOutForGood", kPassword, {}, {}};
  lock_out.steps = {Sees(text::kLocked), Press(LockKey::kEscape), Sees(text::kPrompt)};
  Denied(lock_out.steps, "guess1");
  Denied(lock_out.steps, "guess2");
  lock_out.steps.push_back(TypeLine(""));
  lock_out.steps.push_back(Sees(text::kLockedOut, "lock_out"));
  lock_out.steps.push_back(Sees("PRESS YOUR [RESET] BUTTON TO REBOOT!!"));
  lock_out.steps.push_back(Stands());
  scenarios.push_back(std::move(lock_out));
  return scenarios;
}

}  // namespace

const std::vector<LockScenario>& LockScenarios() {
  static const std::vector<LockScenario> scenarios = Build();
  return scenarios;
}

const std::vector<LockKey>& LockOutKeys() {
  static const std::vector<LockKey> keys = {
      LockKey::kLetter, LockKey::kEnter,         LockKey::kEscape,
      LockKey::kF1,     LockKey::kCtrlC,         LockKey::kCtrlBreak,
      LockKey::kCtrlZ,  LockKey::kCtrlBackslash, LockKey::kCtrlD,
  };
  return keys;
}

}  // namespace talv::testing
