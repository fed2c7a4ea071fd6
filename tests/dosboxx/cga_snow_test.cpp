// CGA snow in DOSBox-X: a write into the CGA's memory while the beam draws leaves snow on the
// screen, as on the real card. TALVSHOW writes the twinkle and the big letters only in the
// retrace, so that every frame of them reads clean; PULSE, which writes when the timer ticks,
// shows that the snow is there to be seen. The runtime's own writes (the title's lines of text,
// the rows cleared, the information box) do not wait for the beam and may snow: their frames are
// left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "tests/harness/emulators/dosboxx_run.h"
#include "tests/support/dos/dos_installation.h"
#include "tests/support/dos/run_helpers.h"
#include "tests/support/dos/title_expectations.h"
#include "tests/talvshow/title_installation.h"

namespace dosbox {

using namespace harness;
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kInformationTitle = "TALVSET PROGRAM";
// The waiting line, from 0, that comes once the twinkle has stopped: " Please wait ...".
constexpr int kWaitRow = 18, kWaitColumn = 22;
// The information box, from 0: rows 9 to 15, columns 19 to 59.
constexpr int kBoxTop = 9, kBoxBottom = 15, kBoxLeft = 19, kBoxRight = 59;

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool InBox(int row, int column) {
  return row >= kBoxTop && row <= kBoxBottom && column >= kBoxLeft && column <= kBoxRight;
}

// What a cell of the show may look like in a frame, as the decoder gives cells: the title's cell,
// black (the screen cleared) or red (the rows cleared for the information screen), and there
// the information screen's box, or around it a star of the twinkle in any colour on black.
class ShowLooks {
 public:
  ShowLooks(const GlyphTable& glyphs, const pc::TextScreen& title,
            const pc::TextScreen& information)
      : glyphs_(glyphs), title_(title), information_(information) {
    constexpr std::string_view kStars = "\xF9\xFA+\x07.";
    for (char star : kStars) {
      for (std::uint8_t colour = 1; colour < 16; ++colour) {
        stars_.push_back(glyphs.Canonical(Cell{static_cast<std::uint8_t>(star), colour}));
      }
    }
    for (int row = 0; row < TextScreen::kRows; ++row) {
      bool text = false;
      for (int column = 1; column <= TextScreen::kColumns; ++column) {
        text = text || std::isalnum(title.Character(row + 1, column));
      }
      for (int column = 0; column < TextScreen::kColumns; ++column) {
        if (Expected(title_, row, column) == kBlank) continue;
        (text ? line_cells_ : letter_cells_).push_back({row, column});
      }
    }
  }

  // The big letters are written in the retrace, after the runtime has cleared the rows: a frame
  // that shows one of them comes after the clear, whose writes to a screen already blank read
  // as blank but may snow.
  bool AnyLetterShown(const TextScreen& shown) const {
    return std::any_of(letter_cells_.begin(), letter_cells_.end(), [&](const auto& cell) {
      return shown.at(cell.first, cell.second) == Expected(title_, cell.first, cell.second);
    });
  }

  // The cells of the title's lines of text (its rows with letters or digits) that show the
  // title's look, and how many such cells there are.
  int TitleLinesShown(const TextScreen& shown) const {
    int count = 0;
    for (const auto& [row, column] : line_cells_) {
      count += shown.at(row, column) == Expected(title_, row, column);
    }
    return count;
  }
  int title_line_cells() const { return static_cast<int>(line_cells_.size()); }

  bool AnyRed(const TextScreen& shown) const {
    return std::find(shown.cells.begin(), shown.cells.end(), kRedBlank) != shown.cells.end();
  }

  bool AllShown(const TextScreen& shown) const {
    for (int row = 0; row < TextScreen::kRows; ++row) {
      for (int column = 0; column < TextScreen::kColumns; ++column) {
        const auto looks = At(row, column);
        if (std::find(looks.begin(), looks.end(), shown.at(row, column)) == looks.end()) {
          return false;
        }
      }
    }
    return true;
  }

  std::vector<Cell> At(int row, int column) const {
    std::vector<Cell> looks = {kBlank, kRedBlank, Expected(title_, row, column)};
    if (InBox(row, column)) {
      looks.push_back(Expected(information_, row, column));
    } else {
      looks.insert(looks.end(), stars_.begin(), stars_.end());
    }
    return looks;
  }

 private:
  Cell Expected(const pc::TextScreen& screen, int row, int column) const {
    return glyphs_.Canonical(
        Cell{screen.Character(row + 1, column + 1), screen.Attribute(row + 1, column + 1)});
  }

  static constexpr Cell kBlank{0x20, 0x00};
  static constexpr Cell kRedBlank{0x20, 0x44};

  const GlyphTable& glyphs_;
  const pc::TextScreen& title_;
  const pc::TextScreen& information_;
  std::vector<Cell> stars_;
  std::vector<std::pair<int, int>> line_cells_;
  std::vector<std::pair<int, int>> letter_cells_;
};

TEST(DosboxXCgaSnowTest, WritesOutsideTheRetraceSnow) {
  DosboxXRun run({.machine = "cga",
                  .cga_snow = true,
                  .programs = {DosProgram("CALIBRAT"), DosProgram("PULSE")},
                  .commands = {"PULSE", "CALIBRAT", "CALIBRAT"}});
  const auto glyphs = Calibrate(run);
  ASSERT_TRUE(glyphs) << "no clean calibration screen";
  int frames = 0, snowy = 0;
  const auto until = Clock::now() + 30s;
  while (snowy == 0 && Clock::now() < until && run.Running()) {
    const auto shot = run.Screenshot();
    if (!shot) continue;
    ++frames;
    snowy += !glyphs->Decode(*shot).problems.empty();
  }
  EXPECT_GT(snowy, 0) << "no snow in " << frames << " frames with PULSE writing";
}

// Every frame from the start of the big-letter title to the end of the twinkle shows only what
// the show writes. A cell written while the beam draws it is torn between its old look and its
// new one for that frame, as on the real card; snow is anything else.
TEST(DosboxXCgaSnowTest, TitleAndTwinkleReadCleanInEveryFrame) {
  const pc::TextScreen title = SimulatedScreen("cga", 3.0);
  const pc::TextScreen information = SimulatedScreen("cga", 9.0);
  DosboxXRun run({.machine = "cga",
                  .cga_snow = true,
                  .files = {{"TALVSHOW.PCL", talv::testing::BuiltPictureLibrary()},
                            {"TALVSET.EXE", FileBytes(DosProgram("AHEAD"))}},
                  .programs = {DosProgram("CALIBRAT"), DosProgram("TALVSHOW")},
                  .commands = {"CALIBRAT", "TALVSHOW"}});
  const auto glyphs = Calibrate(run);
  ASSERT_TRUE(glyphs) << "no clean calibration screen";
  const ShowLooks looks(*glyphs, title, information);
  int title_frames = 0, twinkle_frames = 0, torn = 0, left_out = 0;
  std::vector<std::string> notes;
  const auto until = Clock::now() + 90s;
  for (int frame = 0; Clock::now() < until && run.Running(); ++frame) {
    const auto shot = run.Screenshot();
    if (!shot) continue;
    const TextScreen shown = glyphs->Decode(*shot);
    // The twinkle has stopped once the waiting line begins.
    if (shown.Text(kWaitRow, kWaitColumn + 1, 1) == "P") break;
    const bool twinkle = Shows(shown, kInformationTitle);
    // TALVSHOW clears the screen and then draws the title onto the black: the show's frames
    // begin with the first that shows nothing of the screen before and some of the big letters.
    if (title_frames == 0 && !twinkle && !(looks.AllShown(shown) && looks.AnyLetterShown(shown))) {
      continue;
    }
    // Frames in which the runtime writes (the title's lines of text, the red rows cleared, the
    // information box) are left out: it writes without waiting for the beam, as DOS does.
    const int lines = looks.TitleLinesShown(shown);
    if (looks.AnyRed(shown) || (lines > 0 && lines < looks.title_line_cells())) {
      ++left_out;
      continue;
    }
    ++(twinkle ? twinkle_frames : title_frames);
    for (int row = 0; row < TextScreen::kRows; ++row) {
      for (int column = 0; column < TextScreen::kColumns; ++column) {
        const auto allowed = looks.At(row, column);
        if (std::find(allowed.begin(), allowed.end(), shown.at(row, column)) != allowed.end()) {
          continue;
        }
        if (glyphs->IsTornBetween(*shot, row, column, allowed)) {
          ++torn;
          continue;
        }
        notes.push_back("frame " + std::to_string(frame) + " row " + std::to_string(row) +
                        " column " + std::to_string(column));
      }
    }
  }
  std::cout << "CGA snow: " << title_frames << " frames of the title and " << twinkle_frames
            << " of the twinkle read, " << torn << " cells torn by a write under the beam; "
            << left_out << " frames of the runtime's writes left out\n";
  EXPECT_GT(title_frames, 10);
  EXPECT_GT(twinkle_frames, 10);
  std::set<std::string> frames_with_snow;
  for (const auto& note : notes) frames_with_snow.insert(note.substr(0, note.find(" row")));
  EXPECT_TRUE(notes.empty()) << notes.size() << " snowy cells in " << frames_with_snow.size()
                             << " frames:" << FirstNotes(notes);
}

}  // namespace
}  // namespace dosbox
