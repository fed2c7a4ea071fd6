#include "tests/terminals/expected_screens.h"

#include <memory>

#include "pc/sim/sim_pc.h"
#include "talvset/talvset.h"
#include "talvshow/talvshow.h"
#include "tests/talvshow/title_installation.h"

namespace terminals {
namespace {

// Moments of the show: the title stands from its start for 6 seconds, the box for 4 after it.
constexpr double kDuringTheTitle = 3.0, kDuringTheBox = 8.0;

}  // namespace

RgbImage TitlePicture() {
  pc::SimPc sim(pc::SimOptions::WithAdapters({"vga"}));
  talv::testing::InstallTitleShow(sim.drive());
  auto image = std::make_shared<RgbImage>();
  sim.At(kDuringTheTitle, [image](pc::SimPc& s) {
    const pc::display::Picture shown = s.Picture();
    image->width = shown.width;
    image->height = shown.height;
    image->rgb = shown.rgb;
  });
  sim.Run(&talv::TalvshowMain, 60);
  return *image;
}

pc::TextScreen InformationScreen() {
  pc::SimPc sim(pc::SimOptions::WithAdapters({"vga"}));
  talv::testing::InstallTitleShow(sim.drive());
  auto screen = std::make_shared<pc::TextScreen>();
  sim.At(kDuringTheBox, [screen](pc::SimPc& s) { *screen = s.Screen(); });
  sim.Run(&talv::TalvshowMain, 60);
  return *screen;
}

pc::TextScreen TalvsetScreen() {
  pc::SimPc sim(pc::SimOptions::WithAdapters({"vga"}));
  for (const char* name : {"TALVGATE.EXE", "TALVSET.EXE", "KLAMPO.EXE"}) {
    sim.drive().AddFile(name, "MZ");
  }
  auto screen = std::make_shared<pc::TextScreen>();
  sim.At(1.0, [screen](pc::SimPc& s) { *screen = s.Screen(); });
  sim.Run(&talv::TalvsetMain, 3);
  return *screen;
}

}  // namespace terminals
