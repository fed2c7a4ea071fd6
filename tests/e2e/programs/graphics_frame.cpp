// A program for the terminal PC's end-to-end tests of its display: a terminal session that
// shows a graphics frame ('g', first), a colour text screen ('t') or a monochrome one ('m') as
// keys ask, follows the terminal's size, and ends on 'q'. TALV_GRAPHICS chooses how the frame is
// drawn, as on the terminal PC.
#include <curses.h>
#include <poll.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "pc/emulated/display/ega_colours.h"
#include "pc/emulated/text_screen.h"
#include "pc/term/pictures/graphics_renderer.h"
#include "pc/term/process/term_settings.h"
#include "pc/term/terminal/terminal_display.h"
#include "pc/term/terminal/terminal_session.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 350;

// Upright stripes of the sixteen colours, 37 pixels wide so that their edges fall inside cells,
// under a white bar.
std::vector<std::uint8_t> Frame() {
  std::vector<std::uint8_t> rgb(kWidth * kHeight * 3);
  static constexpr std::uint8_t kColours[16] = {0,    1,    2,    3,    4,    5,    0x14, 7,
                                                0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool bar = y >= 40 && y < 80 && x >= 100 && x < 540;
      const pc::display::Rgb colour = pc::display::EgaColourRgb(bar ? 0x3F : kColours[x / 37 % 16]);
      std::uint8_t* pixel = &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
      pixel[0] = colour.red;
      pixel[1] = colour.green;
      pixel[2] = colour.blue;
    }
  }
  return rgb;
}

void Put(pc::TextScreen& screen, int row, int column, std::string_view text,
         std::uint8_t attribute) {
  for (char c : text) {
    screen.cells[(row - 1) * pc::TextScreen::kColumns + column - 1] =
        static_cast<std::uint16_t>(attribute << 8 | static_cast<unsigned char>(c));
    ++column;
  }
}

pc::TextScreen Blank() {
  pc::TextScreen screen;
  screen.cells.fill(0x0720);
  return screen;
}

pc::TextScreen ColourText() {
  pc::TextScreen screen = Blank();
  Put(screen, 12, 36, "TEXT AGAIN", 0x1E);
  screen.cursor_row = 13;
  screen.cursor_column = 36;
  return screen;
}

pc::TextScreen MonochromeText() {
  pc::TextScreen screen = Blank();
  Put(screen, 5, 10, "UNDERLINED", 0x01);
  Put(screen, 6, 10, "BRIGHT", 0x0F);
  Put(screen, 7, 10, "REVERSE", 0x70);
  Put(screen, 8, 10, "HIDDEN", 0x00);
  Put(screen, 9, 10, "NORMAL", 0x07);
  screen.cursor_visible = false;
  return screen;
}

}  // namespace

int main() {
  std::string error;
  std::unique_ptr<pc::TerminalSession> session = pc::TerminalSession::Open(error);
  if (!session) {
    std::fprintf(stderr, "graphics_frame: no terminal: %s\n", error.c_str());
    return 1;
  }
  std::string warnings;
  pc::TerminalDisplay display(*session, pc::TermSettingsFromEnvironment(warnings).graphics,
                              pc::MakeGraphicsRenderer);
  const std::vector<std::uint8_t> frame = Frame();
  const pc::TextScreen colour_text = ColourText();
  const pc::TextScreen monochrome_text = MonochromeText();
  wint_t showing = 'g';
  for (;;) {
    switch (showing) {
      case 'g':
        display.ShowGraphics(frame, kWidth, kHeight);
        break;
      case 't':
        display.ShowText(colour_text, pc::display::Display::kColour);
        break;
      default:
        display.ShowText(monochrome_text, pc::display::Display::kMonochrome);
        break;
    }
    struct pollfd input = {session->InputDescriptor(), POLLIN, 0};
    poll(&input, 1, 100);
    wint_t value = 0;
    for (int kind; (kind = session->ReadInput(value)) != ERR;) {
      if (kind == KEY_CODE_YES && value == KEY_RESIZE) {
        display.Resized();
      } else if (value == 'q') {
        display.Leave();
        session->Restore();
        return 0;
      } else if (value == 'g' || value == 't' || value == 'm') {
        showing = value;
      }
    }
  }
}
