#include "common/display_adapters.h"

#include "pc/bios_data_area.h"
#include "pc/bios_video.h"
#include "pc/video_ports.h"

namespace talv {
namespace {

namespace video = pc::bios_video;

constexpr std::uint16_t kProbeWord = 0x55AA;
constexpr pc::FarPtr kMonochromeProbe{video::kMonochromeTextSegment, 0x0FA0};
constexpr pc::FarPtr kColourProbe{video::kColourTextSegment, 0x0FA0};
constexpr pc::FarPtr kHerculesProbe{video::kMonochromeTextSegment, 0x7FFE};
constexpr std::uint8_t kCursorProbe = 0x5A;
constexpr int kSyncRounds = 256;
constexpr int kSyncReads = 64;

// Memory answers when a word written there reads back; the word it held is put back.
bool MemoryAnswers(pc::Pc& pc, pc::FarPtr at) {
  const std::uint16_t saved = pc.PeekWord(at);
  pc.PokeWord(at, kProbeWord);
  const bool answers = pc.PeekWord(at) == kProbeWord;
  pc.PokeWord(at, saved);
  return answers;
}

// Memory alone can be upper memory that a memory manager mapped into a window no adapter uses:
// a text adapter also has its 6845 at its port, whose cursor address reads back as written.
bool CrtControllerAnswers(pc::Pc& pc, std::uint16_t index_port) {
  const auto data_port = static_cast<std::uint16_t>(index_port + 1);
  pc.OutPort(index_port, pc::port::kCrtcCursorLow);
  const std::uint8_t saved = pc.InPort(data_port);
  const auto probe = static_cast<std::uint8_t>(saved ^ kCursorProbe);
  pc.OutPort(data_port, probe);
  const bool answers = pc.InPort(data_port) == probe;
  pc.OutPort(data_port, saved);
  return answers;
}

bool TextAdapterAnswers(pc::Pc& pc, pc::FarPtr memory, std::uint16_t crtc) {
  return MemoryAnswers(pc, memory) && CrtControllerAnswers(pc, crtc);
}

// A Hercules card's vertical sync shows in bit 7 of the monochrome status port; an MDA's bit 7
// never changes.
bool HerculesSyncChanges(pc::Pc& pc) {
  const std::uint8_t first = pc.InPort(pc::port::kMonochromeStatus) & pc::port::kStatusHerculesSync;
  for (int round = 0; round < kSyncRounds; ++round) {
    for (int read = 0; read < kSyncReads; ++read) {
      if ((pc.InPort(pc::port::kMonochromeStatus) & pc::port::kStatusHerculesSync) != first) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::uint8_t DetectDisplayAdapters(pc::Pc& pc) {
  std::uint8_t set = 0;
  const std::uint16_t equipment = pc.PeekWord(pc::bda::At(pc::bda::kEquipment));
  if ((equipment & pc::bda::kEquipmentVideoMask) != pc::bda::kEquipmentMono80) {
    set |= adapter_bit::kColourInitialMode;
  }

  if (video::GetDisplayCombination(pc).ActiveIsVga()) set |= adapter_bit::kVgaColour;

  const video::EgaInformation ega = video::GetEgaInformation(pc);
  if (ega.present) {
    const bool vga = (set & adapter_bit::kVgaColour) != 0;
    if (ega.monochrome && vga) {
      // A VGA on a monochrome display.
      set = static_cast<std::uint8_t>((set & ~adapter_bit::kVgaColour) | adapter_bit::kVgaMono);
    } else if (ega.monochrome) {
      set |= adapter_bit::kEgaMono;
    } else if (!vga) {
      set |= adapter_bit::kEgaColour;
    }
  }

  const bool mono_ega_or_vga = (set & (adapter_bit::kEgaMono | adapter_bit::kVgaMono)) != 0;
  const bool colour_ega_or_vga = (set & (adapter_bit::kEgaColour | adapter_bit::kVgaColour)) != 0;
  if (!mono_ega_or_vga && TextAdapterAnswers(pc, kMonochromeProbe, pc::port::kMonochromeCrtc)) {
    set |= adapter_bit::kMda;
  }
  if (!colour_ega_or_vga && TextAdapterAnswers(pc, kColourProbe, pc::port::kColourCrtc)) {
    set |= adapter_bit::kCga;
  }
  if (!mono_ega_or_vga && HerculesSyncChanges(pc)) {
    bool answers = MemoryAnswers(pc, kHerculesProbe);
    if (!answers) {
      pc.OutPort(pc::port::kHerculesConfig, pc::port::kHerculesAllowGraphics);
      answers = MemoryAnswers(pc, kHerculesProbe);
    }
    if (answers) set |= adapter_bit::kHercules;
  }
  return set;
}

}  // namespace talv
