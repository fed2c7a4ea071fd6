#include "companions/talvset_screens.h"

#include <cstdint>

#include "common/screen_procedures.h"
#include "companions/companion_header.h"
#include "companions/panel_line.h"
#include "lock/masked_entry.h"

namespace talv {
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

void CentredAt(pc::Pc& pc, std::uint8_t row, pc::ByteView text, std::size_t width) {
  const pc::ByteString line = CentredLine(text, width);
  PrintAt(pc, row, static_cast<std::uint8_t>(CentreColumn(line.view())), line.view());
}

// With line end, as the prompt writes its lower panel.
void CentredLineAt(pc::Pc& pc, std::uint8_t row, pc::ByteView text, std::size_t width) {
  const pc::ByteString line = CentredLine(text, width);
  pc.MoveCursor(row, static_cast<std::uint8_t>(CentreColumn(line.view())));
  pc.WriteLine(line.view());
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

void DrawAskScreen(pc::Pc& pc, Question question) {
  pc.SetColours(5, 1);
  pc.ClearScreen();
  CompanionHeader(pc, kTitleLine);
  CentredAt(pc, 9, "", kQuestionWidth);
  CentredAt(pc, 10, QuestionText(question), kQuestionWidth);
  CentredAt(pc, 11, "", kQuestionWidth);
  CentredLineAt(pc, 15, "", kHintWidth);
  CentredLineAt(pc, 16, "Press the 'ENTER' key when finished.", kHintWidth);
  pc::ByteView hint = "";
  if (question == Question::kNewPassword) hint = "ENTER alone removes the password.";
  if (question == Question::kFirstPassword) hint = "ENTER alone sets no password.";
  CentredLineAt(pc, 17, hint, kHintWidth);
  DrawEntryField(pc);
}

void DrawNotice(pc::Pc& pc, pc::ByteView first, pc::ByteView second, pc::ByteView key_line) {
  pc.SetColours(15, 1);
  pc.ClearScreen();
  CompanionHeader(pc, kTitleLine);
  CentredAt(pc, 9, "", kNoticeWidth);
  CentredAt(pc, 10, first, kNoticeWidth);
  CentredAt(pc, 11, second, kNoticeWidth);
  CentredAt(pc, 12, "", kNoticeWidth);
  if (key_line.empty()) return;
  CentredAt(pc, 15, "", kKeyLineWidth);
  CentredAt(pc, 16, key_line, kKeyLineWidth);
  CentredAt(pc, 17, "", kKeyLineWidth);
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

void DrawConfirmation(pc::Pc& pc, Confirmation confirmation) {
  pc.SetColours(15, 0);
  pc.ClearScreen();
  pc.SetColours(10, 0);
  CentredAt(pc, 11, ConfirmationHeadline(confirmation), kConfirmationWidth);
  pc.SetColours(7, 0);
  CentredAt(pc, 15, ConfirmationDetail(confirmation), kConfirmationDetailWidth);
}

}  // namespace talv
