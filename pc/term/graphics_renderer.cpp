/*
 * Turns an RGB frame into terminal output, as kitty pictures, sixels or block symbols, and sends
 * only what differs from the frame before. The constructor settles the kind, the colour mode and
 * the layout. Draw drops a frame equal to the last one and hands others to DrawSymbols, which
 * compares printed rows, or to DrawPixels, which compares scaled pixels in bands of rows. Resize
 * and Leave set whole_, which makes the next Draw clear the screen and send everything. A frame's
 * output is gathered in one string and written at the end, between the two update marks.
 */
#include "pc/term/graphics_renderer.h"

#include <chafa.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <numeric>
#include <string_view>

namespace pc {
namespace {

// Held between the two, so that a slow terminal shows a whole frame or none of it; terminals
// that do not know the mode ignore it.
constexpr std::string_view kBeginUpdate = "\x1b[?2026h";
constexpr std::string_view kEndUpdate = "\x1b[?2026l";
// The attributes are reset first because many terminals erase with the current background colour.
constexpr std::string_view kClearScreen = "\x1b[0m\x1b[2J";
// q=2: the terminal answers nothing, which would otherwise arrive as typed keys.
constexpr std::string_view kDeleteKittyPictures = "\x1b_Ga=d,d=A,q=2\x1b\\";

// Terminals count rows and columns from 1, the renderer from 0: row 0, column 0 becomes ESC[1;1H.
void AppendCursorTo(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
}

// The capital Y also frees the data of the pictures that touch the row, so that redrawn rows do
// not pile up in the terminal's memory.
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
  // The caller owns what chafa printed; TRUE frees the characters along with the GString, so the
  // text is copied out before.
  g_string_free(printed, TRUE);
  return text;
}

// Tried from the most colours down, so the first sequence that the terminal has decides.
ChafaCanvasMode BestCanvasMode(const ChafaTermInfo* term_info) {
  if (chafa_term_info_have_seq(term_info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT)) {
    return CHAFA_CANVAS_MODE_TRUECOLOR;
  }
  // 240 leaves out the first sixteen, which a terminal's colour theme may have changed.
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

// Sixel pictures are measured in pixels, so they are chosen only when the cell's pixel size is
// known; otherwise the picture falls back to symbols.
GraphicsKind DetectedKind(const ChafaTermInfo* term_info, const TerminalGeometry& terminal) {
  if (chafa_term_info_have_seq(term_info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    return GraphicsKind::kKitty;
  }
  if (chafa_term_info_have_seq(term_info, CHAFA_TERM_SEQ_BEGIN_SIXELS) &&
      terminal.KnowsCellPixels()) {
    return GraphicsKind::kSixels;
  }
  return GraphicsKind::kSymbols;
}

ChafaPixelMode PixelMode(GraphicsKind kind) {
  switch (kind) {
    case GraphicsKind::kSixels:
      return CHAFA_PIXEL_MODE_SIXELS;
    case GraphicsKind::kKitty:
      return CHAFA_PIXEL_MODE_KITTY;
    case GraphicsKind::kSymbols:
      break;
  }
  return CHAFA_PIXEL_MODE_SYMBOLS;
}

// Nearest neighbour: a pixel of the EGA stays a sharp rectangle, as on its monitor.
void Scale(std::span<const std::uint8_t> rgb, int width, int height, int to_width, int to_height,
           std::vector<std::uint8_t>& scaled) {
  scaled.resize(static_cast<std::size_t>(to_width) * to_height * 3);
  std::vector<int> source_x(to_width);
  for (int x = 0; x < to_width; ++x) {
    // Samples at the centre of each target pixel: 4 pixels scaled to 8 take sources 0 0 1 1 2 2 3
    // 3. The last x gives less than width, so the index stays inside the row; the products are
    // 64-bit so that they cannot overflow.
    source_x[x] = static_cast<int>((2LL * x + 1) * width / (2LL * to_width));
  }
  std::uint8_t* out = scaled.data();
  for (int y = 0; y < to_height; ++y) {
    const int source_y = static_cast<int>((2LL * y + 1) * height / (2LL * to_height));
    const std::uint8_t* row = rgb.data() + static_cast<std::size_t>(source_y) * width * 3;
    for (int x = 0; x < to_width; ++x) {
      const std::uint8_t* pixel = row + static_cast<std::size_t>(source_x[x]) * 3;
      *out++ = pixel[0];
      *out++ = pixel[1];
      *out++ = pixel[2];
    }
  }
}

}  // namespace

// The destructor's body releases the two plain pointers; canvas goes afterwards through its own
// deleter.
struct GraphicsRenderer::Chafa {
  ~Chafa() {
    if (symbols != nullptr) chafa_symbol_map_unref(symbols);
    if (term_info != nullptr) chafa_term_info_unref(term_info);
  }

  CanvasConfig Config(int columns, int rows) const {
    CanvasConfig config(chafa_canvas_config_new());
    chafa_canvas_config_set_geometry(config.get(), columns, rows);
    chafa_canvas_config_set_canvas_mode(config.get(), canvas_mode);
    chafa_canvas_config_set_pixel_mode(config.get(), pixel_mode);
    chafa_canvas_config_set_symbol_map(config.get(), symbols);
    // A cell's look then depends on its own pixels only, and an unchanged row prints the same.
    chafa_canvas_config_set_dither_mode(config.get(), CHAFA_DITHER_MODE_NONE);
    return config;
  }

  ChafaTermInfo* term_info = nullptr;
  ChafaCanvasMode canvas_mode = CHAFA_CANVAS_MODE_TRUECOLOR;
  ChafaPixelMode pixel_mode = CHAFA_PIXEL_MODE_SYMBOLS;
  ChafaSymbolMap* symbols = nullptr;
  Canvas canvas;  // symbols: the whole picture, kept from frame to frame
};

GraphicsRenderer::GraphicsRenderer(int descriptor, const TerminalGeometry& terminal,
                                   std::optional<GraphicsKind> forced,
                                   const char* const* environment)
    : descriptor_(descriptor), chafa_(std::make_unique<Chafa>()) {
  ChafaTermDb* db = chafa_term_db_get_default();
  // chafa reads the environment and keeps nothing of it.
  chafa_->term_info = chafa_term_db_detect(db, const_cast<gchar**>(environment));
  if (forced) {
    // A kind that the terminal's entry does not list still needs its sequences.
    ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(db);
    chafa_term_info_supplement(chafa_->term_info, fallback);
    chafa_term_info_unref(fallback);
  }
  // The kind comes first, since the pixel mode and the layout below depend on it.
  kind_ = forced ? *forced : DetectedKind(chafa_->term_info, terminal);
  chafa_->canvas_mode = BestCanvasMode(chafa_->term_info);
  chafa_->pixel_mode = PixelMode(kind_);
  // Block elements draw the EGA's rectangles; wide symbols would not fit a cell.
  chafa_->symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(
      chafa_->symbols,
      static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE));
  chafa_symbol_map_remove_by_tags(chafa_->symbols, CHAFA_SYMBOL_TAG_WIDE);
  layout_ = FitPicture(terminal, kind_);
}

GraphicsRenderer::~GraphicsRenderer() = default;

// A canvas keeps the size it was made with, so it is dropped here and DrawSymbols makes one for
// the new layout.
void GraphicsRenderer::Resize(const TerminalGeometry& terminal) {
  layout_ = FitPicture(terminal, kind_);
  chafa_->canvas.reset();
  whole_ = true;
}

// Only kitty pictures need deleting here, and only if a frame was drawn since the last Leave; a
// second call in a row writes nothing.
void GraphicsRenderer::Leave() {
  if (kind_ == GraphicsKind::kKitty && drawn_) Write(std::string(kDeleteKittyPictures));
  drawn_ = false;
  whole_ = true;
}

void GraphicsRenderer::Draw(std::span<const std::uint8_t> rgb, int width, int height) {
  // Dividing the size avoids a product that could overflow. A 640 by 350 frame needs 672,000
  // bytes; with one byte less, 671,999 / 3 / 640 gives 349 and the frame is ignored.
  if (width <= 0 || height <= 0 || rgb.size() / 3 / width < static_cast<std::size_t>(height)) {
    return;
  }
  rgb = rgb.first(static_cast<std::size_t>(width) * height * 3);
  // The dimensions are compared too, since 320 by 200 and 200 by 320 hold the same number of
  // bytes.
  if (!whole_ && width == frame_width_ && height == frame_height_ &&
      std::equal(rgb.begin(), rgb.end(), frame_.begin(), frame_.end())) {
    return;
  }
  frame_.assign(rgb.begin(), rgb.end());
  frame_width_ = width;
  frame_height_ = height;

  std::string out;
  if (whole_) {
    out += kClearScreen;
    if (kind_ == GraphicsKind::kKitty) out += kDeleteKittyPictures;
  }
  if (!layout_.empty()) {
    if (kind_ == GraphicsKind::kSymbols) {
      DrawSymbols(rgb, width, height, out);
    } else {
      DrawPixels(rgb, width, height, out);
    }
  }
  // Cleared only now, because DrawSymbols and DrawPixels still read it to decide whether to send
  // everything.
  whole_ = false;
  drawn_ = true;
  // Pixels can change and still print as the same symbols; then not even the update marks are
  // sent.
  if (out.empty()) return;
  Write(std::string(kBeginUpdate) + out + std::string(kEndUpdate));
}

void GraphicsRenderer::DrawSymbols(std::span<const std::uint8_t> rgb, int width, int height,
                                   std::string& out) {
  if (!chafa_->canvas) {
    chafa_->canvas.reset(chafa_canvas_new(chafa_->Config(layout_.columns, layout_.rows).get()));
  }
  chafa_canvas_draw_all_pixels(chafa_->canvas.get(), CHAFA_PIXEL_RGB8, rgb.data(), width, height,
                               width * 3);
  // chafa prints row after row, each starting from reset attributes and ending with a reset, so
  // that each can be sent alone.
  const std::string printed = Printed(chafa_->canvas.get(), chafa_->term_info);
  std::vector<std::string> rows;
  // The <= lets the last row in without a newline after it: "a\nb" gives "a" and "b", then start
  // is 4, past the size of 3.
  for (std::size_t start = 0; start <= printed.size();) {
    std::size_t end = printed.find('\n', start);
    if (end == std::string::npos) end = printed.size();
    rows.push_back(printed.substr(start, end - start));
    start = end + 1;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!whole_ && i < symbol_rows_.size() && rows[i] == symbol_rows_[i]) {
      continue;
    }
    // Each row is placed by its own cursor move, so that unchanged rows can be skipped and the
    // left margin is kept.
    AppendCursorTo(out, layout_.top + static_cast<int>(i), layout_.left);
    out += rows[i];
  }
  symbol_rows_ = std::move(rows);
}

void GraphicsRenderer::DrawPixels(std::span<const std::uint8_t> rgb, int width, int height,
                                  std::string& out) {
  if (layout_.pixel_width <= 0 || layout_.pixel_height <= 0) return;
  Scale(rgb, width, height, layout_.pixel_width, layout_.pixel_height, scaled_);
  // With shown_ empty the sizes differ, so BandChanged reports every band as changed.
  if (whole_) shown_.clear();
  // Sixel pictures begin and end on whole sixel bands, and kitty pictures are one row each.
  const int unit = kind_ == GraphicsKind::kSixels
                       ? kSixelBandHeight / std::gcd(layout_.cell_height, kSixelBandHeight)
                       : 1;
  // Goes on by whole units: with sixel bands of 6 pixels, a cell height of 16 gives 6 / 2 = 3
  // rows, which is 48 pixels or 8 full bands. The last unit may be shorter.
  for (int row = 0; row < layout_.rows;) {
    int end = std::min(row + unit, layout_.rows);
    if (!BandChanged(row, end)) {
      row = end;
      continue;
    }
    // Changed sixel units next to each other are joined into one picture. Kitty rows stay
    // separate, so that each can later be deleted and replaced alone.
    while (kind_ == GraphicsKind::kSixels && end < layout_.rows &&
           BandChanged(end, std::min(end + unit, layout_.rows))) {
      end = std::min(end + unit, layout_.rows);
    }
    AppendPicture(row, end, out);
    row = end;
  }
  // What was just sent becomes the reference for the next frame, and the old buffer is reused by
  // the next Scale, which overwrites all of it.
  shown_.swap(scaled_);
}

bool GraphicsRenderer::BandChanged(int first_row, int end_row) const {
  if (shown_.size() != scaled_.size()) return true;
  const std::size_t stride = static_cast<std::size_t>(layout_.pixel_width) * 3;
  // Both ends are clamped because the last row may reach below the picture: with 350 pixel lines
  // and cells of 16, row 21 runs from 336 to 350, not 352.
  const std::size_t begin = std::min<std::size_t>(
      static_cast<std::size_t>(first_row) * layout_.cell_height * stride, scaled_.size());
  const std::size_t end = std::min<std::size_t>(
      static_cast<std::size_t>(end_row) * layout_.cell_height * stride, scaled_.size());
  return !std::equal(scaled_.begin() + begin, scaled_.begin() + end, shown_.begin() + begin);
}

void GraphicsRenderer::AppendPicture(int first_row, int end_row, std::string& out) {
  const int stride = layout_.pixel_width * 3;
  const int top = first_row * layout_.cell_height;
  const int bottom = std::min(end_row * layout_.cell_height, layout_.pixel_height);
  // A row that starts at or below the picture's last line has no pixels to send.
  if (bottom <= top) return;
  CanvasConfig config = chafa_->Config(layout_.columns, end_row - first_row);
  // In the pixel modes chafa works out the picture's size from the cells and this geometry.
  chafa_canvas_config_set_cell_geometry(config.get(), layout_.cell_width, layout_.cell_height);
  Canvas canvas(chafa_canvas_new(config.get()));
  // The band is given at the canvas's own size, so chafa does not scale it again.
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGB8,
                               scaled_.data() + static_cast<std::size_t>(top) * stride,
                               layout_.pixel_width, bottom - top, stride);
  AppendCursorTo(out, layout_.top + first_row, layout_.left);
  // The old picture must go before the new one is printed; deleting afterwards would remove the
  // new one as well.
  if (kind_ == GraphicsKind::kKitty) AppendDeleteKittyRow(out, layout_.top + first_row);
  out += Printed(canvas.get(), chafa_->term_info);
}

// A write may take only part of the bytes, so the loop goes on from what was accepted.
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
      // Waits without a time limit until the terminal takes more. The result is not needed, since
      // the next write reports how things stand.
      poll(&writable, 1, -1);
    } else {
      // The terminal has gone away; whoever owns it learns that from its input.
      return;
    }
  }
}

}  // namespace pc
