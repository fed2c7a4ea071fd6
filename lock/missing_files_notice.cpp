#include "lock/missing_files_notice.h"

#include <array>
#include <cstdint>

#include "common/keyboard.h"
#include "common/screen_procedures.h"
#include "lock/screen_header.h"

namespace talv {
namespace {

constexpr pc::ByteView kBlank = "                                     ";
constexpr std::array<pc::ByteView, 7> kNeededFiles = {
    kBlank,
    "  The needed files were not located  ",
    kBlank,
    "     This file needs KLAMPO.EXE,     ",
    "     TALVSET.EXE, PASSWORD.SCR,      ",
    "        to operate properly.         ",
    kBlank,
};
static_assert(kBlank.size() == 37 && kNeededFiles[1].size() == 37 && kNeededFiles[3].size() == 37 &&
              kNeededFiles[4].size() == 37 && kNeededFiles[5].size() == 37);
constexpr std::uint8_t kNeededFilesRow = 8;

constexpr pc::ByteView kKeyPrompt = "press any key to contine";
constexpr std::uint8_t kKeyPromptRow = 24;

}  // namespace

void MissingFilesNotice(pc::Pc& pc) {
  pc.ClearScreen();
  pc.SetColours(15, 0);
  DrawHeaderPanels(pc, MakerPanelPlace::kNotice);
  pc.SetColours(11, 0);
  for (std::size_t i = 0; i < kNeededFiles.size(); ++i) {
    PrintAt(pc, static_cast<std::uint8_t>(kNeededFilesRow + i),
            static_cast<std::uint8_t>(CentreColumn(kNeededFiles[i])), kNeededFiles[i]);
  }
  pc.SetColours(7, 8);
  PressAnyKey(pc);
}

void PressAnyKey(pc::Pc& pc) {
  PrintAt(pc, kKeyPromptRow, static_cast<std::uint8_t>(CentreColumn(kKeyPrompt)), kKeyPrompt);
  WaitForKey(pc);
}

}  // namespace talv
