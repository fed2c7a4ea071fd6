/*
 * Routes CPU memory accesses, port accesses and BIOS video calls among the graphics hardware
 * object, a text buffer of its own and the CRT controller. A mode set programs the graphics
 * hardware first, then the miscellaneous output, which places the CRT controller's ports, then
 * picks the raster that times the status port. From then on the registers decide, not the mode
 * number: the graphics controller's graphics bit settles whether the text buffer can be reached
 * and whether text or pixels are shown.
 */
#include "pc/emulated/display/ega_vga_adapter.h"

#include "pc/bios_data_area.h"
#include "pc/bios_video.h"
#include "pc/emulated/display/text_memory.h"
#include "pc/video_ports.h"

namespace pc::display {
namespace {

namespace video = pc::bios_video;

constexpr std::uint8_t kColourAddressing = 0x01;  // miscellaneous output bit 0
// Counted from the CRT controller's index port: 3D4h + 6 = 3DAh, 3B4h + 6 = 3BAh. A read there
// gives the status; a write sets the feature control.
constexpr std::uint16_t kStatusOffset = 6;

// The switch settings that AH=12h reports: an enhanced colour display, or a monochrome one.
constexpr std::uint8_t kColourSwitches = 0x09;
constexpr std::uint8_t kMonochromeSwitches = 0x0B;

bool Graphics(std::uint8_t mode) {
  return mode == video::kEgaMonochromeGraphics || mode == video::kEgaColourGraphics;
}

// The miscellaneous output of each mode: bit 0 the addressing, bits 2-3 the dot clock, bits
// 6-7 the sync polarities that tell a VGA display its line count.
std::uint8_t MiscOutputOf(VideoChip chip, std::uint8_t mode) {
  const bool vga = chip == VideoChip::kVga;
  // On a VGA, 67h has 01 in bits 2-3 (the 28 MHz clock) and 01 in bits 6-7 (400 lines), while A3h
  // has 00 (25 MHz) and 10 (350 lines), in step with the rasters that RasterOf picks.
  switch (mode) {
    case video::kMonochromeText:
      return vga ? 0x66 : 0xA6;
    case video::kEgaMonochromeGraphics:
      return 0xA2;
    case video::kEgaColourGraphics:
      return vga ? 0xA3 : 0xA7;
    default:
      return vga ? 0x67 : 0xA7;
  }
}

// An EGA's sweep depends on the display alone, a VGA's on text or graphics alone. The result
// refers to a constant with static lifetime, so the adapter can hold a pointer to it.
const Raster& RasterOf(VideoChip chip, Display display, std::uint8_t mode) {
  if (chip == VideoChip::kVga) return Graphics(mode) ? kVgaGraphicsRaster : kVgaTextRaster;
  return display == Display::kColour ? kEgaColourRaster : kMonochromeRaster;
}

std::uint8_t Status(const Beam& beam) {
  std::uint8_t status = 0;
  if (!beam.Displayed()) status |= port::kStatusDisplayDisabled;
  if (beam.vertical_sync) status |= port::kStatusVerticalRetrace;
  return status;
}

}  // namespace

// InitialMode() reads display_, so raster_ has to stay declared after it. The call is virtual, but
// within this constructor it runs this class's version.
EgaVgaAdapter::EgaVgaAdapter(VideoChip chip, Display display)
    : BiosAdapter(chip == VideoChip::kVga ? CrtController::Chip::kVga : CrtController::Chip::kEga,
                  display == Display::kColour ? port::kColourCrtc : port::kMonochromeCrtc),
      chip_(chip),
      display_(display),
      graphics_(chip, display),
      raster_(&RasterOf(chip, display, InitialMode())) {}

std::uint8_t EgaVgaAdapter::DisplayCode() const {
  if (Vga()) return Colour() ? video::kVgaColour : video::kVgaMonochrome;
  return Colour() ? video::kEgaColour : video::kEgaMonochrome;
}

// misc_output_ and raster_ keep their values here; LoadMode sets both.
void EgaVgaAdapter::Reset() {
  graphics_ = EgaGraphics(chip_, display_);
  text_.fill(0);
  feature_control_ = 0;
}

std::uint8_t EgaVgaAdapter::InitialMode() const {
  return Colour() ? video::kColourText : video::kMonochromeText;
}

std::uint16_t EgaVgaAdapter::EquipmentVideo() const {
  return Colour() ? bda::kEquipmentColour80 : bda::kEquipmentMono80;
}

std::optional<BiosAdapter::ModeFields> EgaVgaAdapter::LoadMode(std::uint8_t mode,
                                                               bool keep_memory) {
  const bool supported =
      Colour() ? mode == video::kBlackAndWhiteText || mode == video::kColourText ||
                     mode == video::kEgaColourGraphics
               : mode == video::kMonochromeText || mode == video::kEgaMonochromeGraphics;
  // The display check comes first, so a mode that this display does not support never reaches the
  // graphics hardware.
  if (!supported || !graphics_.SetMode(mode, keep_memory)) return std::nullopt;
  SetMiscOutput(MiscOutputOf(chip_, mode));
  raster_ = &RasterOf(chip_, display_, mode);
  // The text buffer is separate from the planes, so a graphics mode leaves the old text in it
  // until a text mode set clears it.
  if (!Graphics(mode) && !keep_memory) ClearText(text_);
  // One page holds one screen: 640 x 350 / 8 = 28,000 bytes a plane fit in 8000h (32,768), and 80
  // x 25 x 2 = 4,000 bytes of text fit in 1000h (4,096).
  return ModeFields{.page_size = static_cast<std::uint16_t>(Graphics(mode) ? 0x8000 : 0x1000),
                    .cursor_shape = static_cast<std::uint16_t>(Colour() ? 0x0607 : 0x0B0C),
                    .ega_info = static_cast<std::uint8_t>(
                        bda::kEgaInfo256K | (Colour() ? 0 : bda::kEgaInfoMonochrome))};
}

void EgaVgaAdapter::SetMiscOutput(std::uint8_t value) {
  misc_output_ = value;
  crtc_.set_base((value & kColourAddressing) != 0 ? port::kColourCrtc : port::kMonochromeCrtc);
}

std::uint8_t* EgaVgaAdapter::TextAt(std::uint32_t linear) {
  if (graphics_.graphics_controller().GraphicsMode()) return nullptr;
  std::optional<std::uint32_t> offset = graphics_.WindowOffset(linear);
  // The remainder keeps the index inside the buffer when the window is larger: offset 8000h lands
  // on byte 0 again.
  return offset ? &text_[*offset % kTextSize] : nullptr;
}

std::optional<std::uint8_t> EgaVgaAdapter::Read(std::uint32_t linear) {
  if (graphics_.Decodes(linear)) return graphics_.Read(linear);
  if (std::uint8_t* byte = TextAt(linear)) return *byte;
  return std::nullopt;
}

bool EgaVgaAdapter::Write(std::uint32_t linear, std::uint8_t value) {
  if (graphics_.Decodes(linear)) {
    graphics_.Write(linear, value);
    return true;
  }
  std::uint8_t* byte = TextAt(linear);
  if (byte == nullptr) return false;
  *byte = value;
  return true;
}

std::optional<PortRead> EgaVgaAdapter::In(std::uint16_t port, std::uint64_t now_micros) {
  if (port == crtc_.base() + kStatusOffset) {
    graphics_.InputStatusRead();
    return raster_->Read(now_micros, Status);
  }
  std::optional<std::uint8_t> value = crtc_.In(port);
  if (!value && Vga() && port == port::kMiscOutputRead) value = misc_output_;
  if (!value && Vga() && port == port::kFeatureControlRead) value = feature_control_;
  if (!value) value = graphics_.In(port);
  if (!value) return std::nullopt;
  return PortRead{*value, std::nullopt};
}

// The miscellaneous output is accepted whatever the current base, since it is what moves the base;
// the feature control is then matched against the base in force. The graphics hardware is offered
// only what the CRT controller declines.
bool EgaVgaAdapter::Out(std::uint16_t port, std::uint8_t value) {
  if (port == port::kMiscOutputWrite) {
    SetMiscOutput(value);
    return true;
  }
  if (port == crtc_.base() + kStatusOffset) {
    feature_control_ = value;
    return true;
  }
  return crtc_.Out(port, value) || graphics_.Out(port, value);
}

std::uint8_t EgaVgaAdapter::ModeReported(const AddressSpace& memory) const {
  // The EGA and VGA BIOSes hand back the keep-memory bit of the last mode set.
  return static_cast<std::uint8_t>(memory.Byte(bda::At(bda::kVideoMode)) |
                                   (memory.Byte(bda::At(bda::kEgaInfo)) & bda::kEgaInfoKeptMemory));
}

// Each return of false comes before any register is changed, so the caller still has the original
// request.
bool EgaVgaAdapter::ExtendedService(Registers& regs, AddressSpace& memory, std::uint8_t alternate) {
  if (regs.ax == video::kDisplayCombination) {
    if (!Vga()) return false;
    regs.set_al(video::kDisplayCombinationSupported);
    regs.set_bl(DisplayCode());
    regs.set_bh(alternate);
    return true;
  }
  if (regs.ah() == video::kEgaInformation) {
    if (regs.bl() != video::kEgaInformationSelector) return false;
    regs.set_bh(Colour() ? 0 : 1);
    regs.set_bl(video::kEgaMemory256K);
    regs.cx = Colour() ? kColourSwitches : kMonochromeSwitches;  // no feature bits in CH
    return true;
  }
  if (regs.ah() != video::kPalette) return false;
  switch (regs.al()) {
    case video::kSetOnePaletteRegister:
      graphics_.SetPaletteRegister(regs.bl(), regs.bh());
      return true;
    case video::kSetBorder:
      graphics_.SetBorder(regs.bh());
      return true;
    case video::kSetAllPaletteRegisters: {
      std::array<std::uint8_t, 17> table{};
      // Sixteen palette registers, then the border. The cast keeps the offset within the segment:
      // with DX = FFF8h, entry 8 is read from ES:0000h.
      for (std::size_t n = 0; n < table.size(); ++n) {
        table[n] = memory.Byte(FarPtr{regs.es, static_cast<std::uint16_t>(regs.dx + n)});
      }
      graphics_.SetAllPaletteRegisters(table);
      return true;
    }
    default:
      return false;
  }
}

Picture EgaVgaAdapter::Shown() const {
  // The register is tested rather than mode(), so a program that switches the graphics controller
  // directly changes what is shown without a BIOS call.
  if (!graphics_.graphics_controller().GraphicsMode()) {
    // The attribute controller blanks text too while the CPU has the palette.
    Picture picture = TextPicture(text_, mode(), !Colour());
    if (!graphics_.attribute_controller().DisplayEnabled()) picture.cells.fill(0);
    return picture;
  }
  Picture picture;
  picture.graphics = true;
  picture.monochrome = !Colour();
  picture.mode = mode();
  picture.width = EgaGraphics::kWidth;
  picture.height = EgaGraphics::kHeight;
  picture.values = graphics_.FramePaletteIndexes();
  picture.rgb = IndexesToRgb(picture.values, graphics_.ShownColours());
  return picture;
}

}  // namespace pc::display
