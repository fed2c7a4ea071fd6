#include "lock/password_prompt.h"

#include <array>
#include <cstdint>

#include "common/fixed_text.h"
#include "common/halt_machine.h"
#include "common/keyboard.h"
#include "common/screen_procedures.h"
#include "common/wait_seconds.h"
#include "lock/masked_entry.h"
#include "lock/screen_header.h"

namespace talv {
namespace {

struct PlacedText {
  std::uint8_t row;
  pc::ByteView text;
  bool line_end;
};

void WritePlaced(pc::Pc& pc, const PlacedText& placed) {
  pc.MoveCursor(placed.row, static_cast<std::uint8_t>(CentreColumn(placed.text)));
  if (placed.line_end) {
    pc.WriteLine(placed.text);
  } else {
    pc.Write(placed.text);
  }
}

template <std::size_t N>
void WriteAll(pc::Pc& pc, const std::array<PlacedText, N>& texts) {
  for (const PlacedText& placed : texts) WritePlaced(pc, placed);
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
static_assert(kLockOutTop.Full() && kLockOutMessage.Full() && kLockOutBottom.Full());
constexpr pc::ByteView kSpaces50 = "                                                  ";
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

void DrawPromptScreen(pc::Pc& pc) {
  pc.SetColours(5, 1);
  pc.ClearScreen();
  ScreenHeader(pc);
  WriteAll(pc, kPromptTexts);
  DrawEntryField(pc);
}

void ShowDenial(pc::Pc& pc) {
  pc.SetColours(15, 1);
  pc.ClearScreen();
  ScreenHeader(pc);
  WriteAll(pc, kDenialTexts);
  DrawEntryField(pc);
  pc.SetColours(12, 0);
  PrintAt(pc, kFieldRow, 5, kDeniedBanner);
  WaitForKey(pc);
}

[[noreturn]] void LockOut(pc::Pc& pc) {
  pc.SetColours(15, 1);
  pc.ClearScreen();
  ScreenHeader(pc);
  pc.SetColours(12, 0);
  WriteAll(pc, kLockOutTexts);
  pc.SetColours(7, 0);
  HaltMachine(pc);
}

[[noreturn]] void PermitAccess(pc::Pc& pc) {
  pc.SetColours(15, 0);
  pc.ClearScreen();
  pc.SetColours(10, 0);
  WritePlaced(pc, kAccessTexts[0]);
  pc.SetColours(7, 0);
  WritePlaced(pc, kAccessTexts[1]);
  WaitSeconds(pc, 1.0F);
  EndProgram(pc);
}

}  // namespace

void PasswordPrompt(pc::Pc& pc, LockProgram& program) {
  if (program.stored.present == '0') EndProgram(pc);
  pc::ByteString typed;
  for (;;) {
    DrawPromptScreen(pc);
    ReadMaskedEntry(pc, typed);
    // Byte for byte: no case folding, no trimming.
    if (typed == program.stored.password) PermitAccess(pc);
    ++program.wrong_attempts;
    if (program.wrong_attempts == kWrongAttemptLimit) LockOut(pc);
    ShowDenial(pc);
  }
}

}  // namespace talv
