/*
 * One field records whether text or a frame was shown last, and each call compares it with what it
 * is about to show to decide whether the terminal must change hands. The first frame also builds
 * the picture output; without a maker, the frame becomes a text screen and takes the text path.
 */
#include "pc/term/terminal/terminal_display.h"

#include <unistd.h>

#include <string_view>

namespace pc {
namespace {

constexpr std::string_view kNoPictures = "This program shows no pictures on a terminal.";

// What a program without a picture output shows for a graphics frame.
TextScreen NoPicturesScreen() {
  TextScreen screen;
  constexpr std::uint16_t kGreyOnBlack = 0x0700;
  screen.cells.fill(kGreyOnBlack | ' ');
  const int row = TextScreen::kRows / 2;
  // The size is unsigned, so the message must fit in one row. Its 45 characters start at column
  // (80 - 45) / 2 = 17, which in row 12 is cell 11 * 80 + 17 = 897.
  const auto column = static_cast<int>((TextScreen::kColumns - kNoPictures.size()) / 2);
  for (std::size_t i = 0; i < kNoPictures.size(); ++i) {
    screen.cells[static_cast<std::size_t>((row - 1) * TextScreen::kColumns + column) + i] =
        static_cast<std::uint16_t>(kGreyOnBlack | static_cast<std::uint8_t>(kNoPictures[i]));
  }
  screen.cursor_visible = false;
  return screen;
}

}  // namespace

TerminalDisplay::TerminalDisplay(TerminalSession& session, std::optional<GraphicsKind> graphics,
                                 PictureOutputMaker pictures)
    : session_(session), graphics_kind_(graphics), make_pictures_(pictures) {}

void TerminalDisplay::ShowText(const TextScreen& screen, display::Display display) {
  // The text renderer has yielded when the frame came: it repaints everything now.
  if (showing_ == Showing::kGraphics) pictures_->Leave();
  showing_ = Showing::kText;
  text_.SetDisplay(display);
  text_.Draw(screen);
}

void TerminalDisplay::ShowGraphics(std::span<const std::uint8_t> rgb, int width, int height) {
  if (make_pictures_ == nullptr) {
    ShowText(NoPicturesScreen(), display::Display::kColour);
    return;
  }
  if (!pictures_) {
    pictures_ = make_pictures_(session_.OutputDescriptor(), session_.Geometry(), graphics_kind_,
                               session_.Abilities(), environ);
  }
  // Only a change of hands yields; a run of frames leaves ncurses alone.
  if (showing_ != Showing::kGraphics) text_.Yield();
  showing_ = Showing::kGraphics;
  pictures_->Draw(rgb, width, height);
}

void TerminalDisplay::Resized() {
  text_.Invalidate();
  if (pictures_) pictures_->Resize(session_.Geometry());
}

void TerminalDisplay::Leave() {
  // This state is set only after pictures_ has been made, hence no null test.
  if (showing_ == Showing::kGraphics) pictures_->Leave();
  showing_ = Showing::kNothing;
}

}  // namespace pc
