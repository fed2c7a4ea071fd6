#include "talvset/talvset_screens.h"

#include <cstdint>

#include "common/companion_header.h"
#include "common/masked_entry.h"
#include "common/panel_line.h"
#include "common/screen_procedures.h"
#include "runtime/colours.h"

namespace talv {

namespace colour = rt::colour;
namespace {

constexpr pc::ByteView kTitleLine = "    TALVERGARDION PASSWORD SETUP    ";
static_assert(kTitleLine.size() == 36);

// Panel widths: the question as wide as the prompt's, the notice wide enough for a DOS
// failure and the step it stopped.
constexpr std::size_t kQuestionWidth = 44;
constexpr std::size_t kHintWidth = 40;
constexpr std::size_t kNoticeWidth = 72;
constexpr std::size_t kKeyLineWidth = 30;
constexpr std::size_t kConfirmationWidth = 24;
constexpr std::size_t kConfirmationDetailWidth = 56;

void CentredAt(rt::Runtime& rt, std::uint8_t row, pc::ByteView text, std::size_t width) {
  const pc::ScreenLine line = CentredLine(text, width);
  PrintAt(rt, row, static_cast<std::uint8_t>(CentreColumn(line.view())), line.view());
}

// With line end, as the prompt writes its lower panel.
void CentredLineAt(rt::Runtime& rt, std::uint8_t row, pc::ByteView text, std::size_t width) {
  const pc::ScreenLine line = CentredLine(text, width);
  rt.MoveCursor(row, static_cast<std::uint8_t>(CentreColumn(line.view())));
  rt.WriteLine(line.view());
}

pc::ByteView QuestionText(Question question) {
  switch (question) {
    case Question::kCurrentPassword:
      return "Enter the current password.";
    case Question::kFirstPassword:
    case Question::kNewPassword:
      return "Enter the new password.";
    case Question::kNewPasswordAgain:
      return "Enter the new password once more.";
  }
  return "";
}

}  // namespace

void DrawAskScreen(rt::Runtime& rt, Question question) {
  rt.SetColours(colour::kMagenta, colour::kBlue);
  rt.ClearScreen();
  CompanionHeader(rt, kTitleLine);
  CentredAt(rt, 9, "", kQuestionWidth);
  CentredAt(rt, 10, QuestionText(question), kQuestionWidth);
  CentredAt(rt, 11, "", kQuestionWidth);
  CentredLineAt(rt, 15, "", kHintWidth);
  CentredLineAt(rt, 16, "Press the 'ENTER' key when finished.", kHintWidth);
  pc::ByteView hint = "";
  if (question == Question::kNewPassword) hint = "ENTER alone removes the password.";
  if (question == Question::kFirstPassword) hint = "ENTER alone sets no password.";
  CentredLineAt(rt, 17, hint, kHintWidth);
  DrawEntryField(rt);
}

void DrawNotice(rt::Runtime& rt, pc::ByteView first, pc::ByteView second, pc::ByteView key_line) {
  rt.SetColours(colour::kWhite, colour::kBlue);
  rt.ClearScreen();
  CompanionHeader(rt, kTitleLine);
  CentredAt(rt, 9, "", kNoticeWidth);
  CentredAt(rt, 10, first, kNoticeWidth);
  CentredAt(rt, 11, second, kNoticeWidth);
  CentredAt(rt, 12, "", kNoticeWidth);
  if (key_line.empty()) return;
  CentredAt(rt, 15, "", kKeyLineWidth);
  CentredAt(rt, 16, key_line, kKeyLineWidth);
  CentredAt(rt, 17, "", kKeyLineWidth);
}

pc::ByteView ConfirmationHeadline(Confirmation confirmation) {
  switch (confirmation) {
    case Confirmation::kPasswordSet:
      return "PASSWORD SET.";
    case Confirmation::kPasswordChanged:
      return "PASSWORD CHANGED.";
    case Confirmation::kPasswordRemoved:
      return "PASSWORD REMOVED.";
    case Confirmation::kNoPassword:
      return "NO PASSWORD SET.";
  }
  return "";
}

pc::ByteView ConfirmationDetail(Confirmation confirmation) {
  switch (confirmation) {
    case Confirmation::kPasswordSet:
    case Confirmation::kPasswordChanged:
      return "TALVGATE now asks for the new password.";
    case Confirmation::kPasswordRemoved:
      return "TALVGATE no longer asks for a password.";
    case Confirmation::kNoPassword:
      return "TALVGATE does not ask for a password.";
  }
  return "";
}

void DrawConfirmation(rt::Runtime& rt, Confirmation confirmation) {
  rt.SetColours(colour::kWhite, colour::kBlack);
  rt.ClearScreen();
  rt.SetColours(colour::kLightGreen, colour::kBlack);
  CentredAt(rt, 11, ConfirmationHeadline(confirmation), kConfirmationWidth);
  rt.SetColours(colour::kLightGrey, colour::kBlack);
  CentredAt(rt, 15, ConfirmationDetail(confirmation), kConfirmationDetailWidth);
}

}  // namespace talv
