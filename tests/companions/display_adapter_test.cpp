// KLAMPO's naming of the display adapter from the BIOS's answers, as a table: each row is what
// the display combination service, the EGA information service and the equipment word say.
#include "companions/display_adapter.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "pc/sim/sim_pc.h"

namespace talv::testing {
namespace {

struct BiosAnswers {
  const char* label;
  std::optional<std::uint8_t> display_code;  // AX=1A00h; none: the BIOS does not know it
  std::optional<std::uint8_t> ega_bh;        // AH=12h BL=10h; none: no EGA BIOS
  std::uint16_t equipment_video_bits;        // bits 4-5 of the equipment word
  const char* name;
};
void PrintTo(const BiosAnswers& value, std::ostream* out) {
  *out << value.label;
}

// A machine whose video BIOS gives the answers of the row; unknown functions leave the
// registers as they were, as an older BIOS does.
class ScriptedBiosPc : public pc::SimPc {
 public:
  explicit ScriptedBiosPc(const BiosAnswers& answers) : answers_(answers) {
    const pc::FarPtr equipment{0x0040, 0x0010};
    PokeWord(equipment, static_cast<std::uint16_t>((PeekWord(equipment) & ~0x30) |
                                                   answers.equipment_video_bits));
  }
  void VideoService(pc::Registers& regs) override {
    if (regs.ax == 0x1A00 && answers_.display_code) {
      regs.set_al(0x1A);
      regs.set_bl(*answers_.display_code);
    } else if (regs.ah() == 0x12 && regs.bl() == 0x10 && answers_.ega_bh) {
      regs.set_bh(*answers_.ega_bh);
      regs.set_bl(3);  // 256 KiB
    }
  }

 private:
  BiosAnswers answers_;
};

class DisplayAdapterTest : public ::testing::TestWithParam<BiosAnswers> {};

TEST_P(DisplayAdapterTest, IsNamedFromTheFirstServiceThatKnows) {
  ScriptedBiosPc machine(GetParam());
  EXPECT_EQ(std::string(DisplayAdapterName(DetectDisplayAdapter(machine))), GetParam().name);
}

constexpr std::uint16_t kColour80 = 0x20, kMono80 = 0x30;

INSTANTIATE_TEST_SUITE_P(
    Table, DisplayAdapterTest,
    ::testing::Values(
        BiosAnswers{"VgaColour", 0x08, 0, kColour80, "VGA colour"},
        BiosAnswers{"VgaMono", 0x07, 1, kMono80, "VGA mono"},
        BiosAnswers{"McgaColour", 0x0C, std::nullopt, kColour80, "VGA colour"},
        BiosAnswers{"EgaColourByCombination", 0x04, 0, kColour80, "EGA colour"},
        BiosAnswers{"EgaMonoByCombination", 0x05, 1, kMono80, "EGA mono"},
        BiosAnswers{"CgaByCombination", 0x02, std::nullopt, kColour80, "CGA"},
        BiosAnswers{"MdaByCombination", 0x01, std::nullopt, kMono80, "MDA or Hercules"},
        // An EGA BIOS knows no display combination.
        BiosAnswers{"EgaColour", std::nullopt, 0, kColour80, "EGA colour"},
        BiosAnswers{"EgaMono", std::nullopt, 1, kMono80, "EGA mono"},
        // Neither service: the equipment word's initial video mode decides.
        BiosAnswers{"Cga", std::nullopt, std::nullopt, kColour80, "CGA"},
        BiosAnswers{"MdaOrHercules", std::nullopt, std::nullopt, kMono80, "MDA or Hercules"},
        // A code the check does not know falls back on the older services.
        BiosAnswers{"UnknownCodeOnEga", 0x0A, 1, kMono80, "EGA mono"}),
    [](const auto& case_info) { return std::string(case_info.param.label); });

}  // namespace
}  // namespace talv::testing
