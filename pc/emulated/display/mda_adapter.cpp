/*
 * Models a text-only monochrome card whose memory decoding, status bits and mode control depend on
 * which card it was built as. CPU reads and writes both go through one address lookup, which
 * consults the configuration switch; port writes change that switch and the mode control. A reset
 * leaves the video off, so the picture stays blank until a mode set or a program turns it on.
 */
#include "pc/emulated/display/mda_adapter.h"

#include <algorithm>
#include <span>

#include "pc/bios_data_area.h"
#include "pc/bios_video.h"
#include "pc/emulated/display/raster.h"
#include "pc/emulated/display/text_memory.h"
#include "pc/video_ports.h"

namespace pc::display {
namespace {

namespace video = pc::bios_video;

constexpr std::uint32_t kBase = 0xB0000;
constexpr std::uint32_t kUpperHalf = 0xB8000;
constexpr std::uint32_t kEnd = 0xC0000;
constexpr std::size_t kMdaMemory = 0x1000;
constexpr std::size_t kHerculesMemory = 0x10000;

// Mode control of mode 7: high resolution, video on, blinking.
constexpr std::uint8_t kMode7Control = 0x29;
constexpr std::uint8_t kVideoEnable = 0x08;
// Mode control bits that the configuration switch must allow.
constexpr std::uint8_t kGraphicsBit = 0x02;
constexpr std::uint8_t kPageBit = 0x80;

constexpr std::uint8_t kHorizontalRetrace = 0x01;
constexpr std::uint8_t kVideo = 0x08;

std::uint8_t MdaStatus(const Beam& beam) {
  // Bits 0 and 3 start clear and the rest set: FEh on a displayed dot, F7h in the horizontal
  // retrace, F6h in the vertical blank outside it.
  std::uint8_t status = 0xF6;
  if (beam.horizontal_blank) status |= kHorizontalRetrace;
  if (beam.Displayed()) status |= kVideo;
  return status;
}

std::uint8_t HerculesStatus(const Beam& beam) {
  // Bit 7 is active low: a displayed dot gives 8Eh, while the sync lines give 06h, or 07h in the
  // horizontal retrace.
  std::uint8_t status = 0x06;
  if (beam.horizontal_blank) status |= kHorizontalRetrace;
  if (beam.Displayed()) status |= kVideo;
  if (!beam.vertical_sync) status |= port::kStatusHerculesSync;
  return status;
}

}  // namespace

MdaAdapter::MdaAdapter(Card card)
    : BiosAdapter(CrtController::Chip::k6845, port::kMonochromeCrtc),
      card_(card),
      memory_(card == Card::kMda ? kMdaMemory : kHerculesMemory) {}

std::uint8_t MdaAdapter::DisplayCode() const {
  // A Hercules card is an MDA to the BIOS.
  return video::kMda;
}

void MdaAdapter::Reset() {
  std::fill(memory_.begin(), memory_.end(), 0);
  mode_control_ = 0;
  configuration_ = 0;
}

std::uint8_t MdaAdapter::InitialMode() const {
  return video::kMonochromeText;
}

std::uint16_t MdaAdapter::EquipmentVideo() const {
  return bda::kEquipmentMono80;
}

std::optional<BiosAdapter::ModeFields> MdaAdapter::LoadMode(std::uint8_t mode, bool keep_memory) {
  if (mode != video::kMonochromeText) return std::nullopt;
  // Stored without the masking in Out, which would change nothing: 29h has neither the graphics
  // bit nor the page bit. The configuration switch survives a mode set.
  mode_control_ = kMode7Control;
  // The BIOS clears the MDA's 4 KiB, the one page of mode 7.
  if (!keep_memory) ClearText(std::span(memory_).first(kMdaMemory));
  return ModeFields{.page_size = 0x1000, .cursor_shape = 0x0B0C, .ega_info = std::nullopt};
}

// Addresses end below C0000h, so a Hercules offset is at most FFFFh and fits the 64 KiB. On an MDA
// the remainder makes the repeats: B1234h reaches byte 234h.
std::uint8_t* MdaAdapter::At(std::uint32_t linear) {
  if (linear < kBase || linear >= kEnd) return nullptr;
  const std::uint32_t offset = linear - kBase;
  if (!Hercules()) return linear < kUpperHalf ? &memory_[offset % kMdaMemory] : nullptr;
  if (linear >= kUpperHalf && (configuration_ & port::kHerculesUpperHalf) == 0) return nullptr;
  // The gate covers offsets 1000h to 7FFFh only; the upper half depends on its own bit, tested
  // above.
  if (card_ == Card::kHerculesGated && offset >= kMdaMemory && linear < kUpperHalf &&
      (configuration_ & port::kHerculesAllowGraphics) == 0) {
    return nullptr;
  }
  return &memory_[offset];
}

std::optional<std::uint8_t> MdaAdapter::Read(std::uint32_t linear) {
  if (std::uint8_t* byte = At(linear)) return *byte;
  return std::nullopt;
}

bool MdaAdapter::Write(std::uint32_t linear, std::uint8_t value) {
  std::uint8_t* byte = At(linear);
  if (byte == nullptr) return false;
  *byte = value;
  return true;
}

std::optional<PortRead> MdaAdapter::In(std::uint16_t port, std::uint64_t now_micros) {
  if (port == port::kMonochromeStatus) {
    return Hercules() ? kHerculesRaster.Read(now_micros, HerculesStatus)
                      : kMonochromeRaster.Read(now_micros, MdaStatus);
  }
  if (std::optional<std::uint8_t> value = crtc_.In(port)) return PortRead{*value, std::nullopt};
  return std::nullopt;
}

bool MdaAdapter::Out(std::uint16_t port, std::uint8_t value) {
  if (port == port::kMonochromeModeControl) {
    // Bits are dropped at the time of the write and not remembered, so a program must set the
    // configuration first: 8Ah written while it is 0 is stored as 08h. On an MDA the configuration
    // stays 0, so both bits are always dropped.
    if ((configuration_ & port::kHerculesAllowGraphics) == 0) value &= ~kGraphicsBit;
    if ((configuration_ & port::kHerculesUpperHalf) == 0) value &= ~kPageBit;
    mode_control_ = value;
    return true;
  }
  // On an MDA this port is not claimed here and the write goes on to the CRT controller.
  if (port == port::kHerculesConfig && Hercules()) {
    configuration_ = value & (port::kHerculesAllowGraphics | port::kHerculesUpperHalf);
    return true;
  }
  return crtc_.Out(port, value);
}

Picture MdaAdapter::Shown() const {
  Picture picture = TextPicture(memory_, mode(), true);
  // Only the returned copy is blanked; video memory keeps its text, which shows again once the
  // video is turned on.
  if ((mode_control_ & kVideoEnable) == 0) picture.cells.fill(0);
  return picture;
}

}  // namespace pc::display
