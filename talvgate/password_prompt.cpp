/*
 * Runs the password dialogue as a loop that is left only through calls that do not return:
 * PermitAccess after a match, LockOut after a refusal or too many wrong entries. Each round draws
 * the prompt, reads an entry, reports it to the host and only then compares it. The screens are
 * tables of placed texts that WriteAll draws in the current colour, so each drawing function sets
 * its colours first. The count of wrong entries lives in the program state, not in the loop.
 */
#include "talvgate/password_prompt.h"

#include <array>
#include <cstdint>

#include "common/fixed_text.h"
#include "common/halt_machine.h"
#include "common/keyboard.h"
#include "common/masked_entry.h"
#include "common/screen_header.h"
#include "common/screen_procedures.h"
#include "common/wait_seconds.h"
#include "common/wrong_attempts.h"
#include "runtime/colours.h"
#include "talvgate/attempt_reports.h"

namespace talv {

namespace colour = rt::colour;
namespace {

// A text to be centred on its row. The view does not own its characters, so they must have static
// storage, as the literals and the constexpr lock-out lines have.
struct PlacedText {
  std::uint8_t row;
  pc::ByteView text;
  // Chooses WriteLine over Write, so the cursor also moves on after the text.
  bool line_end;
};

void WritePlaced(rt::Runtime& rt, const PlacedText& placed) {
  rt.MoveCursor(placed.row, static_cast<std::uint8_t>(CentreColumn(placed.text)));
  if (placed.line_end) {
    rt.WriteLine(placed.text);
  } else {
    rt.Write(placed.text);
  }
}

template <std::size_t N>
void WriteAll(rt::Runtime& rt, const std::array<PlacedText, N>& texts) {
  for (const PlacedText& placed : texts) WritePlaced(rt, placed);
}

constexpr pc::ByteView kSpaces44 = "                                            ";
constexpr pc::ByteView kSpaces40 = "                                        ";
constexpr std::array<PlacedText, 6> kPromptTexts = {{
    {9, kSpaces44, false},
    {10, " Enter your password to gain system access. ", false},
    {11, kSpaces44, false},
    {15, kSpaces40, true},
    {16, "  Press the 'ENTER' key when finished.  ", true},
    {17, kSpaces40, true},
}};

constexpr pc::ByteView kSpaces60 = "                                                            ";
constexpr pc::ByteView kSpaces29 = "                             ";
constexpr std::array<PlacedText, 6> kDenialTexts = {{
    {9, kSpaces60, false},
    {10, " Access denied!  Please recheck your password and re-enter. ", false},
    {11, kSpaces60, false},
    {15, kSpaces29, false},
    {16, "  Press anykey to continue.  ", false},
    {17, kSpaces29, false},
}};
constexpr pc::ByteView kDeniedBanner =
    "    ACCESS DENIED! - ACCESS DENIED - ACCESS DENIED - ACCESS DENIED!   ";

// Builds one line of the lock-out box at compile time: 2 spaces, a border, 44 characters, a border
// and 2 spaces make 50. An empty inside is filled with 44 copies of fill; a given text is not
// padded, so it must be 44 characters long itself.
constexpr FixedText<50> LockOutLine(char left, pc::ByteView inside, char fill, char right) {
  FixedText<50> line;
  line.Run(' ', 2).Run(left);
  if (inside.empty()) {
    line.Run(fill, 44);
  } else {
    line.Text(inside);
  }
  line.Run(right).Run(' ', 2);
  return line;
}
constexpr auto kLockOutTop = LockOutLine('\xD5', "", '\xCD', '\xB8');
constexpr auto kLockOutMessage =
    LockOutLine('\xB3', " YOUR SYSTEM IS LOCKED OUT YOU MUST REBOOT! ", ' ', '\xB3');
constexpr auto kLockOutBottom = LockOutLine('\xD4', "", '\xCD', '\xBE');
// Full() on all three catches an inside text that is too short, which would leave the right border
// out of line.
static_assert(kLockOutTop.Full() && kLockOutMessage.Full() && kLockOutBottom.Full());
constexpr pc::ByteView kSpaces50 = "                                                  ";
// Drawn in table order: the box on rows 12 to 14 first, then the rows above and below it.
constexpr std::array<PlacedText, 9> kLockOutTexts = {{
    {12, kLockOutTop.view(), false},
    {13, kLockOutMessage.view(), false},
    {14, kLockOutBottom.view(), false},
    {9, kSpaces50, false},
    {10, "        YOU MUST NOW REBOOT YOUR SYSTEM!!         ", false},
    {11, kSpaces50, false},
    {15, kSpaces50, false},
    {16, "      PRESS YOUR [RESET] BUTTON TO REBOOT!!       ", false},
    {17, kSpaces50, false},
}};

constexpr std::array<PlacedText, 2> kAccessTexts = {{
    {11, "    ACCESS PERMITTED.   ", false},
    {15, "    Please wait processing changes for system access.   ", false},
}};

constexpr std::uint8_t kFieldRow = 13;

void DrawPromptScreen(rt::Runtime& rt) {
  rt.SetColours(colour::kMagenta, colour::kBlue);
  rt.ClearScreen();
  ScreenHeader(rt);
  WriteAll(rt, kPromptTexts);
  DrawEntryField(rt);
}

void ShowDenial(rt::Runtime& rt) {
  rt.SetColours(colour::kWhite, colour::kBlue);
  rt.ClearScreen();
  ScreenHeader(rt);
  WriteAll(rt, kDenialTexts);
  DrawEntryField(rt);
  rt.SetColours(colour::kLightRed, colour::kBlack);
  // Printed after the entry field, so it covers what stands on row 13 from column 5. The banner is
  // 70 characters wide and is not centred like the other texts.
  PrintAt(rt, kFieldRow, 5, kDeniedBanner);
  WaitForKey(rt);
}

[[noreturn]] void LockOut(rt::Runtime& rt) {
  rt.SetColours(colour::kWhite, colour::kBlue);
  rt.ClearScreen();
  ScreenHeader(rt);
  rt.SetColours(colour::kLightRed, colour::kBlack);
  WriteAll(rt, kLockOutTexts);
  rt.SetColours(colour::kLightGrey, colour::kBlack);
  HaltMachine(rt.pc());
}

// No host, or one that lets the prompt go on.
bool HostGoesOn(std::uint8_t answer) {
  // Any other answer counts as a refusal, and both callers then lock out.
  return answer == pc::Pc::kNoHost || answer == attempt_report::kGoOn;
}

[[noreturn]] void PermitAccess(rt::Runtime& rt) {
  rt.SetColours(colour::kWhite, colour::kBlack);
  rt.ClearScreen();
  rt.SetColours(colour::kLightGreen, colour::kBlack);
  // The two texts are written one by one, not through WriteAll, because each has its own colour.
  WritePlaced(rt, kAccessTexts[0]);
  rt.SetColours(colour::kLightGrey, colour::kBlack);
  WritePlaced(rt, kAccessTexts[1]);
  WaitSeconds(rt.pc(), Binary32::FromInteger(1));
  EndProgram(rt);
}

}  // namespace

void PasswordPrompt(TalvgateProgram& program) {
  rt::Runtime& rt = program.rt;
  // With no password stored the program ends before anything is drawn or reported.
  if (program.stored.present == '0') EndProgram(rt);
  PasswordText typed;
  for (;;) {
    DrawPromptScreen(rt);
    ReadMaskedEntry(rt, typed);
    // A host that counts tries hears of this one before the comparison, and may refuse it.
    if (!HostGoesOn(rt.pc().ReportToHost(attempt_report::kTry))) LockOut(rt);
    // Byte for byte: no case folding, no trimming.
    if (typed == program.stored.password) {
      // The answer is not looked at: once the entry matches, the host can no longer refuse it.
      rt.pc().ReportToHost(attempt_report::kRight);
      PermitAccess(rt);
    }
    // Counted before the host is told and the limit is checked, so the last permitted try is
    // itself reported as wrong and then goes straight to the lock-out, without the denial screen.
    ++program.wrong_attempts;
    if (!HostGoesOn(rt.pc().ReportToHost(attempt_report::kWrong))) LockOut(rt);
    // Equality is enough, since the count grows by one per round and LockOut does not return.
    if (program.wrong_attempts == kWrongAttemptLimit) LockOut(rt);
    ShowDenial(rt);
  }
}

}  // namespace talv
