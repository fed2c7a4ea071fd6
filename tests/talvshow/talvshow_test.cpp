// TALVSHOW on the simulated PC, on machines built from the adapter models: the title chosen,
// the picture in the planes, the text title, the information screen, and the hand-over.
#include "talvshow/talvshow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/display_adapters.h"
#include "kit/plane_writer.h"
#include "pc/sim/sim_pc.h"
#include "talvshow/title_screen.h"
#include "tests/support/screen_checks.h"
#include "tests/support/screen_fixture.h"
#include "tests/talvshow/title_installation.h"
#include "tools/title_scene.h"

namespace talv::testing {
namespace {

TEST(TalvshowTest, TheTitleFollowsTheAdaptersFound) {
  struct Case {
    std::vector<std::string> adapters;
    TitleKind title;
  };
  const Case cases[] = {
      {{"vga"}, TitleKind::kColourPicture}, {{"vga-mono"}, TitleKind::kMonochromePicture},
      {{"ega"}, TitleKind::kColourPicture}, {{"ega-mono"}, TitleKind::kMonochromePicture},
      {{"cga"}, TitleKind::kText},          {{"mda"}, TitleKind::kText},
      {{"hercules"}, TitleKind::kText},     {{"hercules-gated"}, TitleKind::kText},
      {{"vga", "mda"}, TitleKind::kText},   {{"ega-mono", "cga"}, TitleKind::kText},
  };
  for (const Case& c : cases) {
    pc::SimPc sim(pc::SimOptions::WithAdapters(c.adapters));
    TitleKind chosen{};
    sim.Run([&](pc::Pc& pc) { chosen = ChooseTitle(DetectDisplayAdapters(pc)); });
    EXPECT_EQ(chosen, c.title) << c.adapters.front();
  }
  // No display at all: only the equipment word speaks.
  for (std::uint16_t equipment : {std::uint16_t{0x20}, std::uint16_t{0x30}}) {
    pc::SimOptions options = pc::SimOptions::WithAdapters({});
    options.machine.equipment_video = equipment;
    pc::SimPc sim(options);
    TitleKind chosen{};
    sim.Run([&](pc::Pc& pc) { chosen = ChooseTitle(DetectDisplayAdapters(pc)); });
    EXPECT_EQ(chosen, equipment == 0x20 ? TitleKind::kText : TitleKind::kColourPicture);
  }
}

const tools::TitleFonts kFonts{TALV_TITLE_FONT, TALV_TEXT_FONT};

// The screen while the title shows, and how the run ended.
struct TitleRun {
  pc::display::Picture picture;
  pc::RunResult result;
};

TitleRun ShowTheTitle(const std::vector<std::string>& adapters) {
  pc::SimPc sim(pc::SimOptions::WithAdapters(adapters));
  InstallTitleShow(sim.drive());
  TitleRun run;
  sim.At(3.0, [&run](pc::SimPc& s) { run.picture = s.Picture(); });
  run.result = sim.Run(&TalvshowMain, 60);
  return run;
}

// The picture as the tool drew it, at pixel column 0 and pixel row 1 of the screen, its last
// row clipped; each pixel shows the EGA colour nearest to the picture's.
void ExpectTheDrawnPicture(const pc::display::Picture& shown, const tools::TitlePicture& drawn,
                           bool two_colour) {
  ASSERT_TRUE(shown.graphics);
  ASSERT_EQ(shown.width, 640);
  ASSERT_EQ(shown.height, 350);
  int wrong = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * 640 + x;
      // Row 0 is left as the mode set left it; the picture's row 349 falls off the screen.
      const std::uint8_t index = y == 0 ? 0 : drawn.image.at(x, y - 1);
      std::uint8_t value = index;
      tools::Rgb colour;
      if (two_colour) {
        value = index != 0 ? 5 : 0;  // planes 0 and 2 of mode 0Fh: intense
        colour = index != 0 ? tools::Rgb{0xFF, 0xFF, 0xFF} : tools::Rgb{0, 0, 0};
      } else {
        const tools::Rgb wanted = drawn.palette[index];
        colour = tools::EgaColour(EgaColourOf(wanted.r, wanted.g, wanted.b));
      }
      const tools::Rgb got{shown.rgb[at * 3], shown.rgb[at * 3 + 1], shown.rgb[at * 3 + 2]};
      if (shown.values[at] != value || !(got == colour)) {
        if (++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(TalvshowTest, AColourVgaShowsThe16ColourPictureAsTheToolDrewIt) {
  const TitleRun run = ShowTheTitle({"vga"});
  EXPECT_EQ(run.picture.mode, 0x10);
  ExpectTheDrawnPicture(run.picture, tools::DrawColourTitle(kFonts), false);
}

TEST(TalvshowTest, AMonochromeEgaShowsTheTwoColourPicture) {
  const TitleRun run = ShowTheTitle({"ega-mono"});
  EXPECT_EQ(run.picture.mode, 0x0F);
  EXPECT_TRUE(run.picture.monochrome);
  ExpectTheDrawnPicture(run.picture, tools::DrawTwoColourTitle(kFonts), true);
}

// The whole show on a CGA: the text title, the information screen with the twinkle, the waiting
// line, and TALVSET started with the keys typed meanwhile still waiting for it.
TEST(TalvshowTest, OnACgaTheTextTitleThenTheInformationScreenThenTalvset) {
  pc::SimPc sim(pc::SimOptions::WithAdapters({"cga"}));
  InstallTitleShow(sim.drive());
  sim.TypeText(2.0, "x", 0);
  sim.TypeText(8.0, "y", 0);
  auto title = std::make_shared<pc::TextScreen>();
  auto information = std::make_shared<pc::TextScreen>();
  auto waiting = std::make_shared<pc::TextScreen>();
  sim.At(3.0, [title](pc::SimPc& s) { *title = s.Screen(); });
  sim.At(9.0, [information](pc::SimPc& s) { *information = s.Screen(); });
  const pc::RunResult result = sim.Run(&TalvshowMain, 60);

  EXPECT_TRUE(MatchesFixture(*title, "text_title.txt"));
  EXPECT_TRUE(AreaHasAttribute(*title, 8, 16, 12, 66, 0x0F));
  EXPECT_TRUE(MatchesFixture(*information, "information_screen.txt"));
  // The box in yellow on blue; the twinkle around it.
  EXPECT_TRUE(AreaHasAttribute(*information, 10, 20, 16, 60, 0x1E));
  EXPECT_FALSE(information->cursor_visible);

  ASSERT_EQ(result.kind, pc::RunResult::Kind::kHandedOver);
  EXPECT_EQ(result.handed_over_to, "TALVSET.EXE");
  EXPECT_EQ(result.keys_handed_over, (std::vector<std::uint16_t>{0x2D78, 0x1579}));
  EXPECT_GE(result.seconds, 10.0);
  EXPECT_LT(result.seconds, 10.3);
  // The waiting line blinks at row 19, column 23, with the cursor shown below it; the twinkle
  // is gone, the box stays.
  *waiting = sim.Screen();
  EXPECT_EQ(waiting->Text(19, 23, 32), " Please wait loading program... ");
  EXPECT_TRUE(AreaHasAttribute(*waiting, 19, 23, 19, 54, 0x8F));
  EXPECT_TRUE(waiting->cursor_visible);
  EXPECT_EQ(waiting->cursor_row, 20);
  EXPECT_EQ(waiting->Text(12, 21, 39), information->Text(12, 21, 39));
  for (int row = 1; row <= 23; ++row) {
    if (row == 19) continue;
    for (int column = 1; column <= 80; ++column) {
      if (row >= 10 && row <= 16 && column >= 20 && column <= 60) continue;
      ASSERT_EQ(waiting->Character(row, column), ' ') << row << "," << column;
      ASSERT_EQ(waiting->Attribute(row, column), 0x07) << row << "," << column;
    }
  }
}

TEST(TalvshowTest, WithoutTheLibraryItEndsAtOnceAfterTheProbeAndTheModeSwitch) {
  pc::SimPc sim(pc::SimOptions::WithAdapters({"vga"}));
  InstallTitleShow(sim.drive(), /*with_library=*/false);
  const pc::RunResult result = sim.Run(&TalvshowMain, 60);
  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_LT(result.seconds, 1.0) << "no title time, no information screen";
  EXPECT_EQ(sim.drive().CallCount(0x3D), 1) << "the library was looked for";
  // Back in text mode, blank: no information screen was drawn.
  EXPECT_FALSE(sim.Picture().graphics);
  EXPECT_FALSE(ScreenShows(sim.Screen(), "TALVSET PROGRAM"));
}

// TALVSET cannot be started: the fatal report, after the waiting line; keys typed during the
// show are discarded, so only a key pressed for the report ends it; the exit code is DOS's. A
// path that DOS cannot find is a missing file too, as the program was asked for by its name.
TEST(TalvshowTest, WhenTalvsetCannotBeStartedTheFatalReportSaysWhy) {
  struct Case {
    const char* what;
    bool with_talvset;
    std::uint16_t refusal;  // DOS's answer to the hand-over, when TALVSET.EXE is there
    const char* report;
  };
  const Case cases[] = {
      {"missing", false, 0, "File not found"},
      {"path not found", true, pc::dos_error::kPathNotFound, "File not found"},
      {"access denied", true, pc::dos_error::kAccessDenied, "Path/File access error"},
      {"not a program", true, pc::dos_error::kInvalidFormat, "Bad program file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc::SimPc sim(pc::SimOptions::WithAdapters({"cga"}));
    InstallTitleShow(sim.drive(), true, c.with_talvset);
    if (c.refusal != 0) sim.drive().InjectError(0x4B, c.refusal);
    sim.TypeText(5.0, "ab", 0.1);
    sim.PressKey(20.0, pc::keys::kSpace);
    auto report = std::make_shared<pc::TextScreen>();
    sim.At(15.0, [report](pc::SimPc& s) { *report = s.Screen(); });
    const pc::RunResult result = sim.Run(&TalvshowMain, 60);
    EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
    EXPECT_EQ(result.exit_code, c.with_talvset ? c.refusal : pc::dos_error::kFileNotFound);
    EXPECT_GE(result.seconds, 20.0) << "the keys typed ahead did not end it";
    EXPECT_EQ(report->Text(19, 23, 32), " Please wait loading program... ");
    EXPECT_TRUE(ScreenShows(*report, std::string(c.report) + " in module TALVSHOW at address"));
    EXPECT_TRUE(ScreenShows(*report, "Hit any key to return to system"));
  }
}

// TALVSET runs beside TALVSHOW, which stays in memory: where the two cannot fit, the report
// comes at once, not after the show.
TEST(TalvshowTest, WhenTalvsetCannotFitBesideItTheReportComesAtOnce) {
  pc::SimPc sim(pc::SimOptions::WithAdapters({"vga"}));
  InstallTitleShow(sim.drive(), true, false);
  sim.drive().AddFile("TALVSET.EXE", pc::testing::MzProgram(30000, 0xF000));
  sim.PressKey(3.0, pc::keys::kSpace);
  auto report = std::make_shared<pc::TextScreen>();
  sim.At(2.0, [report](pc::SimPc& s) { *report = s.Screen(); });
  const pc::RunResult result = sim.Run(&TalvshowMain, 60);
  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, pc::dos_error::kNotEnoughMemory);
  EXPECT_LT(result.seconds, 4.0) << "the show ran first";
  EXPECT_TRUE(ScreenShows(*report, "Out of memory in module TALVSHOW at address 2B1C:0219"));
  EXPECT_FALSE(ScreenShows(*report, "TALVSET PROGRAM"));
}

}  // namespace
}  // namespace talv::testing
