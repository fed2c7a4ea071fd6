/*
 * Paints a full-screen notice and holds it until a key is read. The header panels go up first,
 * then a block of seven equally wide rows in a second colour. The prompt comes last, because
 * PressAnyKey draws in whatever colour its caller has set.
 */
#include "talvgate/missing_files_notice.h"

#include <array>
#include <cstdint>

#include "common/keyboard.h"
#include "common/screen_header.h"
#include "common/screen_procedures.h"
#include "runtime/colours.h"

namespace talv {

namespace colour = rt::colour;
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
// Equal widths give every row the same centred column, so the padded rows join into one solid
// block on rows 8 to 14. A text edited to another length stops the build here.
static_assert(kBlank.size() == 37 && kNeededFiles[1].size() == 37 && kNeededFiles[3].size() == 37 &&
              kNeededFiles[4].size() == 37 && kNeededFiles[5].size() == 37);
constexpr std::uint8_t kNeededFilesRow = 8;

constexpr pc::ByteView kKeyPrompt = "press any key to contine";
constexpr std::uint8_t kKeyPromptRow = 24;

}  // namespace

void MissingFilesNotice(rt::Runtime& rt) {
  rt.ClearScreen();
  rt.SetColours(colour::kWhite, colour::kBlack);
  DrawHeaderPanels(rt, MakerPanelPlace::kNotice);
  rt.SetColours(colour::kLightCyan, colour::kBlack);
  for (std::size_t i = 0; i < kNeededFiles.size(); ++i) {
    PrintAt(rt, static_cast<std::uint8_t>(kNeededFilesRow + i),
            static_cast<std::uint8_t>(CentreColumn(kNeededFiles[i])), kNeededFiles[i]);
  }
  // Set before the call, as PressAnyKey sets no colour itself. This pair is also what the screen
  // is left with.
  rt.SetColours(colour::kLightGrey, colour::kDarkGrey);
  PressAnyKey(rt);
}

void PressAnyKey(rt::Runtime& rt) {
  PrintAt(rt, kKeyPromptRow, static_cast<std::uint8_t>(CentreColumn(kKeyPrompt)), kKeyPrompt);
  WaitForKey(rt);
}

}  // namespace talv
