/*
 * Models a colour text adapter as a byte array and one stored mode control byte, on top of the
 * shared BiosAdapter and its CRT controller. CPU memory accesses go through Read and Write; port
 * accesses go through In and Out, which handle the adapter's own ports and pass the rest to the
 * controller. LoadMode prepares the memory and the control byte, and Shown later builds the
 * picture from them.
 */
#include "pc/emulated/display/cga_adapter.h"

#include "pc/bios_data_area.h"
#include "pc/bios_video.h"
#include "pc/emulated/display/raster.h"
#include "pc/emulated/display/text_memory.h"
#include "pc/video_ports.h"

namespace pc::display {
namespace {

namespace video = pc::bios_video;

constexpr std::uint32_t kBase = 0xB8000;
constexpr std::uint32_t kEnd = 0xC0000;

// Mode control for 80 columns with video and blinking enabled; mode 2 also turns the colour
// burst off.
constexpr std::uint8_t kMode3Control = 0x29;
constexpr std::uint8_t kMode2Control = 0x2D;
constexpr std::uint8_t kVideoEnable = 0x08;

std::uint8_t Status(const Beam& beam) {
  // Bits 4-7 are not driven and read as 1; no light pen (bits 1-2).
  std::uint8_t status = 0xF0;
  if (!beam.Displayed()) status |= port::kStatusDisplayDisabled;
  if (beam.vertical_sync) status |= port::kStatusVerticalRetrace;
  return status;
}

}  // namespace

CgaAdapter::CgaAdapter() : BiosAdapter(CrtController::Chip::k6845, port::kColourCrtc) {}

std::uint8_t CgaAdapter::DisplayCode() const {
  return video::kCga;
}

void CgaAdapter::Reset() {
  memory_.fill(0);
  mode_control_ = 0;
}

std::uint8_t CgaAdapter::InitialMode() const {
  return video::kColourText;
}

std::uint16_t CgaAdapter::EquipmentVideo() const {
  return bda::kEquipmentColour80;
}

std::optional<BiosAdapter::ModeFields> CgaAdapter::LoadMode(std::uint8_t mode, bool keep_memory) {
  // Refused before anything is stored, so an unsupported mode leaves the memory and the mode
  // control as they were.
  if (mode != video::kColourText && mode != video::kBlackAndWhiteText) return std::nullopt;
  mode_control_ = mode == video::kColourText ? kMode3Control : kMode2Control;
  if (!keep_memory) ClearText(memory_);
  return ModeFields{.page_size = 0x1000, .cursor_shape = 0x0607, .ega_info = std::nullopt};
}

std::optional<std::uint8_t> CgaAdapter::Read(std::uint32_t linear) {
  if (linear < kBase || linear >= kEnd) return std::nullopt;
  // The window is twice the size of the memory, so the remainder makes the second half repeat the
  // first: BC000h gives 4000h, which wraps to offset 0.
  return memory_[(linear - kBase) % kMemorySize];
}

bool CgaAdapter::Write(std::uint32_t linear, std::uint8_t value) {
  if (linear < kBase || linear >= kEnd) return false;
  memory_[(linear - kBase) % kMemorySize] = value;
  return true;
}

std::optional<PortRead> CgaAdapter::In(std::uint16_t port, std::uint64_t now_micros) {
  if (port == port::kColourStatus) return kCgaRaster.Read(now_micros, Status);
  if (std::optional<std::uint8_t> value = crtc_.In(port)) return PortRead{*value, std::nullopt};
  return std::nullopt;
}

bool CgaAdapter::Out(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case port::kColourModeControl:
      mode_control_ = value;
      return true;
    case port::kColourSelect:
      return true;
    default:
      return crtc_.Out(port, value);
  }
}

Picture CgaAdapter::Shown() const {
  Picture picture = TextPicture(memory_, mode(), false);
  // Only the cells are cleared here, in the copy; the memory keeps its text for when bit 3 is set
  // again. After Reset the control byte is 0, so the picture is blank until a mode is loaded or a
  // program sets the bit.
  if ((mode_control_ & kVideoEnable) == 0) picture.cells.fill(0);
  return picture;
}

}  // namespace pc::display
