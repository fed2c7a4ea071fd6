// PLANECPY: the floor under a picture's drawing on this machine. It sets mode 10h and copies a
// plane's 28,000 bytes into each of the EGA's four planes with rep movsb, as a 640 by 350
// picture in 16 colours needs, kRounds times from the start of a tick. It writes the BIOS tick
// counts at the start and the end, and the rounds, to standard output ("0012A3F0 0012A3FC 0010"),
// then sets the text mode back.
#include <cstdint>

#include "pc/bios_video.h"
#include "pc/dos/program.h"
#include "pc/dos/real_mode.h"
#include "pc/video_ports.h"
#include "tests/dosbox/programs/bios_clock.h"
#include "tests/dosbox/programs/standard_output.h"

namespace {

constexpr std::uint16_t kPlaneBytes = 640 / 8 * 350;
constexpr std::uint16_t kRounds = 16;

std::uint8_t plane[kPlaneBytes];

void SetMode(std::uint8_t mode) {
  pc::Registers regs;
  regs.set_ah(pc::bios_video::kSetMode);
  regs.set_al(mode);
  pc::dos::Video(regs);
}

}  // namespace

extern "C" int pc_dos_main() {
  for (std::uint16_t i = 0; i < kPlaneBytes; ++i) plane[i] = static_cast<std::uint8_t>(i * 7);
  SetMode(pc::bios_video::kEgaColourGraphics);
  const std::uint32_t before = test_program::BiosTickCount();
  std::uint32_t start = 0;
  while ((start = test_program::BiosTickCount()) == before) {
  }
  for (std::uint16_t round = 0; round < kRounds; ++round) {
    for (std::uint8_t p = 0; p < 4; ++p) {
      pc::dos::OutPort(pc::port::kSequencerIndex, pc::port::kSequencerMapMask);
      pc::dos::OutPort(pc::port::kSequencerData, static_cast<std::uint8_t>(1 << p));
      pc::dos::PokeBytes(pc::FarPtr{pc::bios_video::kGraphicsSegment, 0}, plane, kPlaneBytes);
    }
  }
  const std::uint32_t end = test_program::BiosTickCount();
  pc::dos::OutPort(pc::port::kSequencerIndex, pc::port::kSequencerMapMask);
  pc::dos::OutPort(pc::port::kSequencerData, 0x0F);
  SetMode(pc::bios_video::kColourText);

  static char text[24];
  std::uint16_t length = 0;
  test_program::AppendHex(text, length, start, 8);
  text[length++] = ' ';
  test_program::AppendHex(text, length, end, 8);
  text[length++] = ' ';
  test_program::AppendHex(text, length, kRounds, 4);
  text[length++] = '\r';
  text[length++] = '\n';
  test_program::WriteStandardOutput(text, length);
  return 0;
}
