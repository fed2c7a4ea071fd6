#include "pc/term/terminal_display.h"

#include <unistd.h>

namespace pc {

TerminalDisplay::TerminalDisplay(TerminalSession& session, std::optional<GraphicsKind> graphics)
    : session_(session),
      graphics_(session.OutputDescriptor(), session.Geometry(), graphics, session.Abilities(),
                environ) {}

void TerminalDisplay::ShowText(const TextScreen& screen, display::Display display) {
  // The text renderer has yielded when the frame came: it repaints everything now.
  if (showing_ == Showing::kGraphics) graphics_.Leave();
  showing_ = Showing::kText;
  text_.SetDisplay(display);
  text_.Draw(screen);
}

void TerminalDisplay::ShowGraphics(std::span<const std::uint8_t> rgb, int width, int height) {
  if (showing_ != Showing::kGraphics) text_.Yield();
  showing_ = Showing::kGraphics;
  graphics_.Draw(rgb, width, height);
}

void TerminalDisplay::Resized() {
  text_.Invalidate();
  graphics_.Resize(session_.Geometry());
}

void TerminalDisplay::Leave() {
  if (showing_ == Showing::kGraphics) graphics_.Leave();
  showing_ = Showing::kNothing;
}

}  // namespace pc
