// Writes the pictures of the README: each screen as the simulated PC shows it at a moment of a
// scripted run, into the directory given as the argument: text screens as SVG files, graphics
// screens as PNG files.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/password_scrambler.h"
#include "key_settings.h"
#include "klampo/klampo.h"
#include "pc/sim/sim_pc.h"
#include "talvgate/talvgate.h"
#include "talvset/talvset.h"
#include "talvshow/talvshow.h"
#include "tools/png_file.h"
#include "tools/svg_screen.h"

namespace {

constexpr char kPassword[] = "letmein";

void Install(pc::SimPc& sim, bool complete = true) {
  sim.drive().AddFile("TALVGATE.EXE", "MZ");
  sim.drive().AddFile("TALVSET.EXE", "MZ");
  if (complete) sim.drive().AddFile("KLAMPO.EXE", "MZ");
  std::string clear = std::string("\"") + kPassword + "\"\r\n";
  talv::ScrambleFileContent(
      std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(clear.data()), clear.size()),
      talv::kPasswordKeyText);
  sim.drive().AddFile("PASSWORD.SCR", clear);
}

void TypeKeys(pc::SimPc& sim, double at, const std::string& text, bool enter) {
  for (char c : text) {
    if (auto key = pc::KeyForAscii(static_cast<std::uint8_t>(c))) sim.PressKey(at, *key);
    at += 0.3;
  }
  if (enter) sim.PressKey(at, pc::keys::kEnter);
}

// TALVSHOW's files: the picture library the build drew, and a TALVSET that DOS's loader takes.
void InstallTitleShow(pc::SimPc& sim) {
  std::ifstream in(TALV_PICTURE_LIBRARY, std::ios::binary);
  sim.drive().AddFile("TALVSHOW.PCL", std::string(std::istreambuf_iterator<char>(in), {}));
  std::string talvset(0x400, '\0');
  talvset[0] = 'M';
  talvset[1] = 'Z';
  talvset[4] = 2;  // two pages
  talvset[8] = 2;  // a header of two paragraphs
  sim.drive().AddFile("TALVSET.EXE", talvset);
}

constexpr double kAtTheEnd = -1;

// Runs a program on a prepared machine and takes the picture at the given moment, or as the
// machine is left when the run is over (a halted machine keeps its screen).
bool Picture(const std::filesystem::path& dir, const std::string& name,
             const std::function<void(pc::SimPc&)>& prepare, double at,
             pc::ProgramEntry program = talv::TalvgateMain,
             std::vector<std::string> adapters = {"vga"}) {
  pc::SimPc sim(pc::SimOptions::WithAdapters(std::move(adapters)));
  prepare(sim);
  bool taken = false;
  auto take = [&](pc::SimPc& s) {
    const pc::display::Picture shown = s.Picture();
    if (shown.graphics) {
      const std::string error =
          tools::WritePng((dir / (name + ".png")).string(), shown.width, shown.height, shown.rgb);
      if (!error.empty()) std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
      taken = error.empty();
    } else {
      std::ofstream(dir / (name + ".svg")) << tools::ScreenToSvg(s.Screen());
      taken = true;
    }
  };
  if (at != kAtTheEnd) sim.At(at, take);
  sim.Run(program, at == kAtTheEnd ? 600 : at + 60);
  if (at == kAtTheEnd) take(sim);
  if (!taken) std::fprintf(stderr, "%s: the run ended before %.1f s\n", name.c_str(), at);
  return taken;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);

  bool ok = true;
  ok &= Picture(
      dir, "lock-screen", [](pc::SimPc& sim) { Install(sim); }, 2.0);
  ok &= Picture(
      dir, "prompt",
      [](pc::SimPc& sim) {
        Install(sim);
        sim.PressKey(1.0, pc::keys::kSpace);
        TypeKeys(sim, 5.0, "letm", false);
      },
      7.0);
  ok &= Picture(
      dir, "denied",
      [](pc::SimPc& sim) {
        Install(sim);
        sim.PressKey(1.0, pc::keys::kSpace);
        TypeKeys(sim, 5.0, "guess", true);
      },
      8.0);
  ok &= Picture(
      dir, "locked-out",
      [](pc::SimPc& sim) {
        Install(sim);
        sim.PressKey(1.0, pc::keys::kSpace);
        TypeKeys(sim, 5.0, "one", true);
        sim.PressKey(7.0, pc::keys::kSpace);
        TypeKeys(sim, 8.0, "two", true);
        sim.PressKey(10.0, pc::keys::kSpace);
        TypeKeys(sim, 11.0, "three", true);
      },
      kAtTheEnd);
  ok &= Picture(
      dir, "access",
      [](pc::SimPc& sim) {
        Install(sim);
        sim.PressKey(1.0, pc::keys::kSpace);
        TypeKeys(sim, 5.0, kPassword, true);
      },
      7.6);
  ok &= Picture(
      dir, "missing-files", [](pc::SimPc& sim) { Install(sim, false); }, 1.0);
  ok &= Picture(
      dir, "talvset",
      [](pc::SimPc& sim) {
        Install(sim);
        TypeKeys(sim, 1.0, kPassword, true);
        TypeKeys(sim, 4.0, "new", false);
      },
      6.0, talv::TalvsetMain);
  ok &= Picture(
      dir, "klampo", [](pc::SimPc& sim) { Install(sim); }, 1.0, talv::KlampoMain);
  ok &= Picture(dir, "title-picture", InstallTitleShow, 3.0, talv::TalvshowMain);
  ok &= Picture(dir, "text-title", InstallTitleShow, 3.0, talv::TalvshowMain, {"cga"});
  ok &= Picture(dir, "information-screen", InstallTitleShow, 9.0, talv::TalvshowMain, {"cga"});
  std::printf("pictures written to %s\n", dir.c_str());
  return ok ? 0 : 1;
}
