// TALVSHOW.EXE in DOSBox as a user meets it: the title picture on an EGA and a VGA, pixel for
// pixel the library's; the big-letter title on a CGA and a Hercules card, cell for cell what the
// simulated PC shows; the information box on twinkling stars, the waiting line, and TALVSET in
// its place with the keys typed meanwhile; its end without the library, and its fatal report
// without TALVSET.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/sim/sim_pc.h"
#include "tests/harness/emulators/dosbox_run.h"
#include "tests/support/dos/dos_installation.h"
#include "tests/support/dos/mode_log.h"
#include "tests/support/dos/run_helpers.h"
#include "tests/support/dos/title_expectations.h"
#include "tests/talvshow/title_installation.h"

namespace dosbox {

using namespace harness;
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kPleaseWait = " Please wait loading program... ";
// The information box, from 0: rows 9 to 15, columns 19 to 59.
constexpr int kBoxTop = 9, kBoxBottom = 15, kBoxLeft = 19, kBoxRight = 59;
// The waiting line, from 0, and the cursor below it.
constexpr int kWaitRow = 18, kWaitColumn = 22;

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// TALVSHOW with its library, and as TALVSET.EXE the real one, another program, or none.
DosboxOptions Show(const std::string& machine, std::vector<std::string> commands,
                   const std::string& talvset = "TALVSET", bool library = true) {
  DosboxOptions options{
      .machine = machine,
      .programs = {DosProgram("TALVSHOW"), DosProgram("CALIBRAT"), DosProgram("STACKUSE")},
      .commands = std::move(commands)};
  if (library) options.files["TALVSHOW.PCL"] = talv::testing::BuiltPictureLibrary();
  if (!talvset.empty()) options.files["TALVSET.EXE"] = FileBytes(DosProgram(talvset));
  return options;
}

bool InBox(int row, int column) {
  return row >= kBoxTop && row <= kBoxBottom && column >= kBoxLeft && column <= kBoxRight;
}

// A cell of the twinkle: one of its stars in any colour on black, or blank.
bool StarOrBlank(const Cell& cell) {
  constexpr std::string_view kStars = "\xF9\xFA+\x07.";
  if (cell == Cell{0x20, 0x00}) return true;
  return (cell.attribute >> 4) == 0 &&
         kStars.find(static_cast<char>(cell.character)) != std::string_view::npos;
}

// ---- the picture on the EGA and the VGA ---------------------------------------------------

// DOSBox keeps a VGA's screen at 16 bits a pixel, so that 55h comes out as 52h in red and blue:
// each channel may be that far off its EGA level.
constexpr int kLevelTolerance = 4;

class TalvshowPictureTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TalvshowPictureTest, ShowsTheLibrarysPicturePixelForPixel) {
  const std::vector<std::uint8_t> expected = ExpectedPicture();
  DosboxRun run(Show(GetParam(), {"TALVSHOW"}));
  int wrong = -1;
  const auto shown = run.WaitForScreen(
      [&](const RgbImage& shot) {
        if (IsPictureMode(shot)) wrong = WrongPixels(shot, expected, kLevelTolerance);
        return wrong == 0;
      },
      45s);
  ASSERT_TRUE(shown) << (wrong < 0 ? "no 640x350 screen"
                                   : std::to_string(wrong) + " pixels differ at the last look");
}

INSTANTIATE_TEST_SUITE_P(Machines, TalvshowPictureTest, ::testing::Values("vgaonly", "ega"),
                         [](const auto& test) { return std::string(test.param); });

// ---- the text title on the CGA and the Hercules card --------------------------------------

struct TextMachine {
  const char* dosbox;
  const char* adapter;  // the simulated PC's model of it
  int shown_colours;
};

void PrintTo(const TextMachine& machine, std::ostream* out) {
  *out << machine.dosbox;
}

class TalvshowTextTitleTest : public ::testing::TestWithParam<TextMachine> {};

TEST_P(TalvshowTextTitleTest, ShowsTheBigLetterTitleAsTheSimulatedPcDoes) {
  const TextMachine machine = GetParam();
  const pc::TextScreen expected = SimulatedScreen(machine.adapter, 3.0);
  DosboxRun run(Show(machine.dosbox, {"CALIBRAT", "TALVSHOW"}));
  const auto glyphs = Calibrate(run, machine.shown_colours);
  ASSERT_TRUE(glyphs) << "no calibration screen";
  std::vector<std::string> notes;
  std::optional<std::pair<int, int>> cursor;
  const auto shown = run.WaitForScreen(
      [&](const RgbImage& shot) {
        const TextScreen screen = glyphs->Decode(shot);
        notes = Differences(screen, expected, *glyphs);
        cursor = screen.cursor;
        return notes.empty();
      },
      24s);
  ASSERT_TRUE(shown) << notes.size() << " cells differ at the last look:" << FirstNotes(notes);
  // The cursor, where it was seen, stands where the simulated PC has it.
  if (cursor) {
    EXPECT_EQ(*cursor, (std::pair{expected.cursor_row - 1, expected.cursor_column - 1}));
  }
}

INSTANTIATE_TEST_SUITE_P(Machines, TalvshowTextTitleTest,
                         ::testing::Values(TextMachine{"cga", "cga", 16},
                                           TextMachine{"hercules", "hercules", 3}),
                         [](const auto& test) { return std::string(test.param.dosbox); });

// ---- the show to its end ------------------------------------------------------------------

// The twinkle around the box, twice: the box as the simulated PC shows it, stars or blanks
// around it on rows 0 to 22, the last two rows blank, and stars that have moved in between.
// The second look is taken as soon as the stars have moved, so that it comes within the box's
// 4 seconds however slowly the emulator runs.
void ExpectTwinklingInformationScreen(DosboxRun& run, const GlyphTable& glyphs,
                                      const pc::TextScreen& expected) {
  const auto box_shown = [&](const TextScreen& s) {
    return Differences(s, expected, glyphs, kBoxTop, kBoxBottom, kBoxLeft, kBoxRight).empty();
  };
  const auto first = WaitForText(run, glyphs, box_shown, 45s);
  ASSERT_TRUE(first) << "no information box";
  const auto moved_since_first = [&](const TextScreen& s) {
    if (!box_shown(s)) return false;
    for (int row = 0; row < TextScreen::kRows; ++row) {
      for (int column = 0; column < TextScreen::kColumns; ++column) {
        if (!InBox(row, column) && s.at(row, column) != first->at(row, column)) return true;
      }
    }
    return false;
  };
  const auto second = WaitForText(run, glyphs, moved_since_first, 15s);
  ASSERT_TRUE(second) << "the stars stood still, or the box went";
  int stars = 0;
  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      if (InBox(row, column)) continue;
      const Cell a = first->at(row, column), b = second->at(row, column);
      if (row > 22) {
        EXPECT_EQ(a, (Cell{0x20, 0x00})) << "row " << row << " column " << column;
        continue;
      }
      EXPECT_TRUE(StarOrBlank(a) && StarOrBlank(b)) << "row " << row << " column " << column;
      stars += a.character != 0x20;
    }
  }
  EXPECT_GT(stars, 50) << "hardly any stars";
  EXPECT_FALSE(first->cursor || second->cursor) << "the cursor shows on the information screen";
}

// On a VGA: the picture, the information screen on twinkling stars, and TALVSET's first
// screen, at which a password is set; TALVSET's exit code is TALVSHOW's. Then the depth of
// TALVSHOW's stack.
//
// The screens are only seen in their order here: a screenshot is looked at some time after
// DOSBox wrote it, and DOSBox falls behind the wall clock on a busy machine (its clock stands
// still while it writes a screenshot, too). How long each lasted is taken from the BIOS tick
// count of the mode sets and of TALVSET's start, which MODELOG, resident underneath, noted.
TEST(TalvshowTest, OnAVgaTheWholeShowEndsInTalvset) {
  const std::vector<std::uint8_t> picture = ExpectedPicture();
  const pc::TextScreen information = SimulatedScreen("vga", 9.0);
  DosboxOptions options = Show("vgaonly", {"CALIBRAT", "MODELOG", "TALVSHOW",
                                           StackUseCommand("TALVSHOW"), "MODELOG > MODES.TXT"});
  options.programs.push_back(DosProgram("MODELOG"));
  DosboxRun run(std::move(options));
  const auto glyphs = Calibrate(run);
  ASSERT_TRUE(glyphs) << "no calibration screen";
  ASSERT_TRUE(run.WaitForScreen([&](const RgbImage& shot) {
    return IsPictureMode(shot) && WrongPixels(shot, picture, kLevelTolerance) == 0;
  })) << "no picture";
  ExpectTwinklingInformationScreen(run, *glyphs, information);
  if (HasFatalFailure()) return;

  const std::string password = "show pass";
  for (const char* question : {"Enter the new password.", "Enter the new password once more."}) {
    ASSERT_TRUE(WaitForText(
        run, *glyphs, [question](const TextScreen& s) { return Shows(s, question); }, 30s))
        << "TALVSET did not ask: " << question;
    run.TypeText(password);
    run.PressKey("Return");
  }
  EXPECT_TRUE(
      WaitForText(run, *glyphs, [](const TextScreen& s) { return Shows(s, "PASSWORD SET."); }));
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.ErrorLevel(2), 0);
  EXPECT_EQ(StoredPassword(DriveFile(run, "PASSWORD.SCR").value_or("")), password);
  ExpectStackToSpare(run, "TALVSHOW");

  // The picture's mode, the text mode of the information screen, and TALVSET's start, in
  // that order; the title's 6 seconds start once the picture is drawn (about 0.3 s).
  const std::string log = DriveFile(run, "MODES.TXT").value_or("");
  EXPECT_EQ(run.ErrorLevel(4), 0) << "MODELOG's notes overflowed";
  const auto notes = ModeLogNotes(log);
  const auto graphics = FindNote(notes, 0, [](std::uint16_t ax) { return ax == 0x0010; });
  const auto text = FindNote(notes, graphics.value_or(notes.size()) + 1,
                             [](std::uint16_t ax) { return ax == 0x0003; });
  const auto start = FindNote(notes, text.value_or(notes.size()) + 1,
                              [](std::uint16_t ax) { return ax >> 8 == 0x4B; });
  ASSERT_TRUE(start) << "no picture mode, text mode and start, in order:\n" << log;
  const double title = SecondsBetween(notes[*graphics], notes[*text]);
  const double box = SecondsBetween(notes[*text], notes[*start]);
  std::cout << "TALVSHOW: the picture's mode for " << title << " s, the information screen for "
            << box << " s, by the BIOS clock\n";
  EXPECT_GE(title, 6.0);
  EXPECT_LE(title, 7.0);
  EXPECT_GE(box, 4.0);
  EXPECT_LE(box, 4.5);
}

// Keys typed while the title shows wait in the BIOS buffer for the program started in
// TALVSHOW's place (here AHEAD, which lists them and leaves the screen alone): meanwhile the
// waiting line blinks under the box, with the cursor below it. AHEAD's exit code, the number
// of keys, is TALVSHOW's. By the BIOS clock, read by CLOCK before TALVSHOW and by AHEAD at its
// start, the show took its 6 and 4 seconds and the drawing of the picture.
TEST(TalvshowTest, KeysTypedDuringTheTitleReachTheProgramStartedInItsPlace) {
  const pc::TextScreen information = SimulatedScreen("ega", 9.0);
  DosboxOptions options = Show("ega", {"CALIBRAT", "CLOCK > START.TXT", "TALVSHOW"}, "AHEAD");
  options.programs.push_back(DosProgram("CLOCK"));
  DosboxRun run(std::move(options));
  const auto glyphs = Calibrate(run);
  ASSERT_TRUE(glyphs) << "no calibration screen";
  ASSERT_TRUE(run.WaitForScreen(IsPictureMode)) << "no picture";
  run.TypeText("pw");
  run.PressKey("Return");

  const auto waiting = WaitForText(
      run, *glyphs,
      [](const TextScreen& s) {
        return s.Text(kWaitRow, kWaitColumn, static_cast<int>(kPleaseWait.size())) == kPleaseWait &&
               s.cursor == std::pair{kWaitRow + 1, 0};
      },
      60s);
  ASSERT_TRUE(waiting) << "no waiting line with the cursor below it";
  EXPECT_TRUE(
      Differences(*waiting, information, *glyphs, kBoxTop, kBoxBottom, kBoxLeft, kBoxRight).empty())
      << "the box went";
  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      if (InBox(row, column)) continue;
      const bool wait_line = row == kWaitRow && column >= kWaitColumn &&
                             column < kWaitColumn + static_cast<int>(kPleaseWait.size());
      const Cell want =
          wait_line ? glyphs->Canonical(
                          Cell{static_cast<std::uint8_t>(kPleaseWait[column - kWaitColumn]), 0x0F})
                    : Cell{0x20, 0x00};
      EXPECT_EQ(waiting->at(row, column), want) << "row " << row << " column " << column;
    }
  }

  EXPECT_FALSE(run.WaitForEnd(500ms)) << "AHEAD did not wait for its key";
  run.PressKey("space");
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.ErrorLevel(2), 3);
  const std::string start = DriveFile(run, "START.TXT").value_or("");
  const std::string ahead = DriveFile(run, "AHEAD.TXT").value_or("");
  ASSERT_EQ(start.size(), 8u);
  ASSERT_EQ(ahead.size(), 10u + 3 * 6u) << ahead;
  EXPECT_EQ(ahead.substr(10), "1970\r\n1177\r\n1C0D\r\n");
  // Midnight between the two would start the count again.
  const auto ticks = (std::stoul(ahead.substr(0, 8), nullptr, 16) + pc::kTicksPerDay -
                      std::stoul(start, nullptr, 16)) %
                     pc::kTicksPerDay;
  const double seconds = static_cast<double>(ticks) * pc::kTickSeconds;
  std::cout << "TALVSHOW: " << seconds << " s by the BIOS clock from its start to AHEAD's\n";
  EXPECT_GE(seconds, 10.0);
  EXPECT_LE(seconds, 11.0);
}

// The real TALVSET, with a PASSWORD.SCR it cannot read: its notice waits for a key, and the one
// typed during the title is there when it looks. TALVSET empties the buffer only before the keys
// of a password, so this notice is where a key typed ahead shows.
TEST(TalvshowTest, AKeyTypedDuringTheTitleReachesTalvset) {
  DosboxOptions options = Show("cga", {"CALIBRAT", "TALVSHOW"});
  const std::string unreadable = PasswordFile(std::string(300, 'x'));
  options.files["PASSWORD.SCR"] = unreadable;
  DosboxRun run(std::move(options));
  const auto glyphs = Calibrate(run);
  ASSERT_TRUE(glyphs) << "no calibration screen";
  ASSERT_TRUE(WaitForText(run, *glyphs, [](const TextScreen& s) {
    return Shows(s, "Talvergardion Works Ltd.");
  })) << "no text title";
  run.PressKey("space");
  ASSERT_TRUE(run.WaitForEnd(90s)) << "TALVSET waited: the key did not reach it";
  EXPECT_EQ(run.ErrorLevel(1), 4);
  EXPECT_EQ(DriveFile(run, "PASSWORD.SCR"), unreadable);
}

TEST(TalvshowTest, WithoutTheLibraryItEndsAtOnceWithZero) {
  DosboxRun run(Show("vgaonly", {"TALVSHOW"}, "AHEAD", /*library=*/false));
  ASSERT_TRUE(run.WaitForEnd(15s)) << "TALVSHOW did not end at once";
  EXPECT_EQ(run.ErrorLevel(0), 0);
  EXPECT_EQ(DriveFile(run, "AHEAD.TXT"), std::nullopt) << "TALVSET was started";
}

// The fatal report after the waiting line. A key in its first second is dropped, as keys typed
// ahead would be; the next ends TALVSHOW with DOS's error code.
TEST(TalvshowTest, WithoutTalvsetTheFatalReportSaysFileNotFound) {
  DosboxRun run(Show("cga", {"CALIBRAT", "TALVSHOW"}, /*talvset=*/""));
  const auto glyphs = Calibrate(run);
  ASSERT_TRUE(glyphs) << "no calibration screen";
  const auto report = WaitForText(
      run, *glyphs,
      [](const TextScreen& s) {
        return Shows(s, "File not found in module TALVSHOW at address 2B1C:0219") &&
               Shows(s, "Hit any key to return to system");
      },
      60s);
  ASSERT_TRUE(report) << "no fatal report";
  run.PressKey("space");
  EXPECT_FALSE(run.WaitForEnd(2s)) << "a key at once ended the report";
  run.PressKey("space");
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.ErrorLevel(1), 2);
}

}  // namespace
}  // namespace dosbox
