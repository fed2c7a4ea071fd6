#include "pc/term/pictures/graphics_renderer.h"

#include <chafa.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <string_view>

#include "pc/term/pictures/kitty_encoder.h"
#include "pc/term/pictures/sixel_encoder.h"

namespace pc {
namespace {

// Held between the two, so that a slow terminal shows a whole frame or none of it; terminals
// that do not know the mode ignore it.
constexpr std::string_view kBeginUpdate = "\x1b[?2026h";
constexpr std::string_view kEndUpdate = "\x1b[?2026l";
constexpr std::string_view kClearScreen = "\x1b[0m\x1b[2J";
// q=2: the terminal answers nothing, which would otherwise arrive as typed keys.
constexpr std::string_view kDeleteKittyPictures = "\x1b_Ga=d,d=A,q=2\x1b\\";

void AppendCursorTo(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
}

void AppendDeleteKittyRow(std::string& out, int row) {
  out += "\x1b_Ga=d,d=Y,y=" + std::to_string(row + 1) + ",q=2\x1b\\";
}

struct CanvasDeleter {
  void operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }
};
struct ConfigDeleter {
  void operator()(ChafaCanvasConfig* config) const { chafa_canvas_config_unref(config); }
};
using Canvas = std::unique_ptr<ChafaCanvas, CanvasDeleter>;
using CanvasConfig = std::unique_ptr<ChafaCanvasConfig, ConfigDeleter>;

std::string Printed(ChafaCanvas* canvas, ChafaTermInfo* term_info) {
  GString* printed = chafa_canvas_print(canvas, term_info);
  std::string text(printed->str, printed->len);
  g_string_free(printed, TRUE);
  return text;
}

// 240 leaves out the first sixteen of 256, which a terminal's colour theme may have changed.
ChafaCanvasMode CanvasMode(const TerminalAbilities& abilities, const ChafaTermInfo* term_info) {
  if (abilities.direct_colour) return CHAFA_CANVAS_MODE_TRUECOLOR;
  if (abilities.colours >= 256) return CHAFA_CANVAS_MODE_INDEXED_240;
  if (abilities.colours >= 16) return CHAFA_CANVAS_MODE_INDEXED_16;
  if (abilities.colours >= 8) return CHAFA_CANVAS_MODE_INDEXED_8;
  if (abilities.colours > 0) return CHAFA_CANVAS_MODE_FGBG_BGFG;
  // Colours unknown: what chafa's database gives the terminal.
  if (chafa_term_info_have_seq(term_info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT)) {
    return CHAFA_CANVAS_MODE_TRUECOLOR;
  }
  if (chafa_term_info_have_seq(term_info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256)) {
    return CHAFA_CANVAS_MODE_INDEXED_240;
  }
  if (chafa_term_info_have_seq(term_info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_16)) {
    return CHAFA_CANVAS_MODE_INDEXED_16;
  }
  if (chafa_term_info_have_seq(term_info, CHAFA_TERM_SEQ_INVERT_COLORS)) {
    return CHAFA_CANVAS_MODE_FGBG_BGFG;
  }
  return CHAFA_CANVAS_MODE_FGBG;
}

GraphicsKind DetectedKind(const TerminalAbilities& abilities, const ChafaTermInfo* term_info,
                          const TerminalGeometry& terminal) {
  const bool kitty =
      abilities.asked
          ? abilities.kitty
          : chafa_term_info_have_seq(term_info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1);
  if (kitty) return GraphicsKind::kKitty;
  const bool sixels = abilities.asked
                          ? abilities.sixels
                          : chafa_term_info_have_seq(term_info, CHAFA_TERM_SEQ_BEGIN_SIXELS);
  if (sixels && terminal.KnowsCellPixels()) return GraphicsKind::kSixels;
  return GraphicsKind::kSymbols;
}

}  // namespace

struct GraphicsRenderer::Chafa {
  ~Chafa() {
    if (symbols != nullptr) chafa_symbol_map_unref(symbols);
    if (term_info != nullptr) chafa_term_info_unref(term_info);
  }

  // A canvas of symbols for a band of the picture, which is given at the canvas's own pixels.
  Canvas BandCanvas(const PictureLayout& layout, int rows) const {
    CanvasConfig config(chafa_canvas_config_new());
    chafa_canvas_config_set_geometry(config.get(), layout.columns, rows);
    chafa_canvas_config_set_canvas_mode(config.get(), canvas_mode);
    chafa_canvas_config_set_symbol_map(config.get(), symbols);
    // A cell's look then depends on its own pixels only, so a band looks as it does in the
    // whole picture.
    chafa_canvas_config_set_dither_mode(config.get(), CHAFA_DITHER_MODE_NONE);
    return Canvas(chafa_canvas_new(config.get()));
  }

  ChafaTermInfo* term_info = nullptr;
  ChafaCanvasMode canvas_mode = CHAFA_CANVAS_MODE_TRUECOLOR;
  ChafaSymbolMap* symbols = nullptr;
};

GraphicsRenderer::GraphicsRenderer(int descriptor, const TerminalGeometry& terminal,
                                   std::optional<GraphicsKind> forced,
                                   const TerminalAbilities& abilities,
                                   const char* const* environment)
    : descriptor_(descriptor), chafa_(std::make_unique<Chafa>()) {
  // The terminal PC is one thread, and stays so: its signals and its hand-over to another
  // program count on it. chafa's threads would also cost more to start than a band of a few
  // rows costs to draw.
  chafa_set_n_threads(1);
  ChafaTermDb* db = chafa_term_db_get_default();
  // chafa reads the environment and keeps nothing of it.
  chafa_->term_info = chafa_term_db_detect(db, const_cast<gchar**>(environment));
  kind_ = forced ? *forced : DetectedKind(abilities, chafa_->term_info, terminal);
  chafa_->canvas_mode = CanvasMode(abilities, chafa_->term_info);
  // Colours that terminfo gives but the terminal's entry in chafa's database lacks still need
  // their sequences.
  ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(db);
  chafa_term_info_supplement(chafa_->term_info, fallback);
  chafa_term_info_unref(fallback);
  // Block elements draw the EGA's rectangles; wide symbols would not fit a cell.
  chafa_->symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(
      chafa_->symbols,
      static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE));
  chafa_symbol_map_remove_by_tags(chafa_->symbols, CHAFA_SYMBOL_TAG_WIDE);
  Lay(terminal);
}

GraphicsRenderer::~GraphicsRenderer() = default;

void GraphicsRenderer::Lay(const TerminalGeometry& terminal) {
  layout_ = FitPicture(terminal, kind_);
  SizeRaster(raster_for_width_);
}

void GraphicsRenderer::SizeRaster(int width) {
  raster_for_width_ = width;
  switch (kind_) {
    case GraphicsKind::kSymbols:
      raster_width_ = layout_.columns * CHAFA_SYMBOL_WIDTH_PIXELS;
      raster_height_ = layout_.rows * CHAFA_SYMBOL_HEIGHT_PIXELS;
      raster_cell_height_ = CHAFA_SYMBOL_HEIGHT_PIXELS;
      break;
    case GraphicsKind::kSixels:
      raster_width_ = layout_.pixel_width;
      raster_height_ = layout_.pixel_height;
      raster_cell_height_ = layout_.cell_height;
      break;
    case GraphicsKind::kKitty: {
      // Each cell row is a picture of its own, of whole pixel rows; the frame at 4:3 is as
      // much as a monitor would show of it.
      const int most_height = width * 3 / 4;
      raster_width_ = std::min(width, layout_.pixel_width);
      raster_cell_height_ =
          layout_.rows > 0 ? std::clamp(most_height / layout_.rows, 1, layout_.cell_height) : 0;
      raster_height_ = layout_.rows * raster_cell_height_;
      break;
    }
  }
}

void GraphicsRenderer::Resize(const TerminalGeometry& terminal) {
  Lay(terminal);
  whole_ = true;
}

void GraphicsRenderer::Leave() {
  if (kind_ == GraphicsKind::kKitty && drawn_) Write(std::string(kDeleteKittyPictures));
  // The text renderer, which yielded with the cursor at home, goes on from there.
  if (drawn_) Write("\x1b[H");
  drawn_ = false;
  whole_ = true;
}

void GraphicsRenderer::Draw(std::span<const std::uint8_t> rgb, int width, int height) {
  if (width <= 0 || height <= 0 || rgb.size() / 3 / width < static_cast<std::size_t>(height)) {
    return;
  }
  const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
  rgb = rgb.first(row_bytes * height);
  AreaScaler::Rows changed{0, height};
  if (!whole_ && width == frame_width_ && height == frame_height_) {
    auto same = [&](int y) {
      return std::equal(rgb.begin() + y * row_bytes, rgb.begin() + (y + 1) * row_bytes,
                        frame_.begin() + y * row_bytes);
    };
    while (changed.first < height && same(changed.first)) ++changed.first;
    if (changed.first == height) return;
    while (same(changed.end - 1)) --changed.end;
  }
  frame_.assign(rgb.begin(), rgb.end());
  frame_width_ = width;
  frame_height_ = height;
  if (width != raster_for_width_) {
    SizeRaster(width);
    whole_ = true;
    changed = {0, height};
  }
  if (kind_ == GraphicsKind::kSixels) {
    palette_.Learn(
        rgb.subspan(changed.first * row_bytes, (changed.end - changed.first) * row_bytes));
  }

  std::string out;
  if (whole_) {
    out += kClearScreen;
    if (kind_ == GraphicsKind::kKitty) out += kDeleteKittyPictures;
    shown_.clear();
  }
  if (!layout_.empty() && raster_width_ > 0 && raster_height_ > 0) {
    const AreaScaler::Rows written =
        scaler_.Scale(rgb, width, height, raster_width_, raster_height_, scaled_, changed);
    // A sixel picture begins and ends on whole sixel bands; a kitty picture is one row.
    const int unit = kind_ == GraphicsKind::kSixels
                         ? kSixelBandHeight / std::gcd(raster_cell_height_, kSixelBandHeight)
                         : 1;
    const int first = written.first / raster_cell_height_ / unit * unit;
    const int end =
        std::min(layout_.rows, (written.end + raster_cell_height_ - 1) / raster_cell_height_);
    for (int row = first; row < end;) {
      int band_end = std::min(row + unit, layout_.rows);
      if (!BandChanged(row, band_end)) {
        row = band_end;
        continue;
      }
      while (kind_ != GraphicsKind::kKitty && band_end < end &&
             BandChanged(band_end, std::min(band_end + unit, layout_.rows))) {
        band_end = std::min(band_end + unit, layout_.rows);
      }
      AppendBand(row, band_end, out);
      row = band_end;
    }
    const std::size_t raster_row_bytes = static_cast<std::size_t>(raster_width_) * 3;
    if (shown_.size() != scaled_.size()) {
      shown_ = scaled_;
    } else {
      std::copy(scaled_.begin() + written.first * raster_row_bytes,
                scaled_.begin() + written.end * raster_row_bytes,
                shown_.begin() + written.first * raster_row_bytes);
    }
  }
  whole_ = false;
  drawn_ = true;
  if (out.empty()) return;
  Write(std::string(kBeginUpdate) + out + std::string(kEndUpdate));
}

bool GraphicsRenderer::BandChanged(int first_row, int end_row) const {
  if (shown_.size() != scaled_.size()) return true;
  const std::size_t row_bytes = static_cast<std::size_t>(raster_width_) * 3 * raster_cell_height_;
  const std::size_t begin = std::min(first_row * row_bytes, scaled_.size());
  const std::size_t end = std::min(end_row * row_bytes, scaled_.size());
  return !std::equal(scaled_.begin() + begin, scaled_.begin() + end, shown_.begin() + begin);
}

void GraphicsRenderer::AppendBand(int first_row, int end_row, std::string& out) {
  const std::size_t stride = static_cast<std::size_t>(raster_width_) * 3;
  const int top = first_row * raster_cell_height_;
  const int bottom = std::min(end_row * raster_cell_height_, raster_height_);
  if (bottom <= top) return;
  const std::span<const std::uint8_t> band(scaled_.data() + top * stride, (bottom - top) * stride);
  if (kind_ == GraphicsKind::kSixels) {
    indices_.resize(band.size() / 3);
    for (std::size_t i = 0; i < indices_.size(); ++i) indices_[i] = palette_.Index(&band[i * 3]);
    AppendCursorTo(out, layout_.top + first_row, layout_.left);
    AppendSixels(indices_, raster_width_, bottom - top, palette_.colours(), out);
    return;
  }
  if (kind_ == GraphicsKind::kKitty) {
    AppendCursorTo(out, layout_.top + first_row, layout_.left);
    AppendDeleteKittyRow(out, layout_.top + first_row);
    AppendKittyPicture(band, raster_width_, bottom - top, layout_.columns, end_row - first_row,
                       out);
    return;
  }
  const Canvas canvas = chafa_->BandCanvas(layout_, end_row - first_row);
  // The band comes at the canvas's own size, so chafa does not scale it again.
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGB8, band.data(), raster_width_,
                               bottom - top, static_cast<int>(stride));
  const std::string printed = Printed(canvas.get(), chafa_->term_info);
  // chafa puts a line end between rows; each row starts from reset attributes and ends with a
  // reset, so each goes to its place alone.
  int row = layout_.top + first_row;
  for (std::size_t start = 0; start <= printed.size(); ++row) {
    std::size_t end = printed.find('\n', start);
    if (end == std::string::npos) end = printed.size();
    AppendCursorTo(out, row, layout_.left);
    out.append(printed, start, end - start);
    start = end + 1;
  }
}

void GraphicsRenderer::Write(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(descriptor_, bytes.data() + done, bytes.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno == EAGAIN) {
      struct pollfd writable = {descriptor_, POLLOUT, 0};
      poll(&writable, 1, -1);
    } else {
      // The terminal has gone away; whoever owns it learns that from its input.
      return;
    }
  }
}

std::unique_ptr<PictureOutput> MakeGraphicsRenderer(int descriptor,
                                                    const TerminalGeometry& terminal,
                                                    std::optional<GraphicsKind> forced,
                                                    const TerminalAbilities& abilities,
                                                    const char* const* environment) {
  return std::make_unique<GraphicsRenderer>(descriptor, terminal, forced, abilities, environment);
}

}  // namespace pc
