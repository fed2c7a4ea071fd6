#include "kit/pcx_decoder.h"

#include <algorithm>
#include <span>

namespace talv {
namespace {

constexpr std::uint8_t kManufacturer = 0x0A;
constexpr std::uint8_t kRunLengthEncoding = 1;
constexpr std::uint8_t kRunMark = 0xC0;
constexpr std::size_t kPaletteOffset = 16, kPlanesOffset = 65, kBytesPerLineOffset = 66;
constexpr std::size_t kPlaneRowBytes = kScreenWidth / 8;

struct Layout {
  std::uint32_t width = 0, height = 0;
  std::uint8_t bits = 0, planes = 0;
  std::uint16_t bytes_per_line = 0;
};

std::uint16_t Little16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

bool ReadLayout(const std::uint8_t* header, Layout& layout) {
  if (header[0] != kManufacturer || header[2] != kRunLengthEncoding) return false;
  layout.bits = header[3];
  layout.planes = header[kPlanesOffset];
  const bool drawn = (layout.bits == 1 && (layout.planes == 1 || layout.planes == 4)) ||
                     (layout.bits == 4 && layout.planes == 1);
  if (!drawn) return false;
  const std::uint16_t x_min = Little16(header + 4), y_min = Little16(header + 6);
  const std::uint16_t x_max = Little16(header + 8), y_max = Little16(header + 10);
  if (x_max < x_min || y_max < y_min) return false;
  layout.width = static_cast<std::uint32_t>(x_max - x_min) + 1;
  layout.height = static_cast<std::uint32_t>(y_max - y_min) + 1;
  layout.bytes_per_line = Little16(header + kBytesPerLineOffset);
  return layout.bytes_per_line >= (layout.width * layout.bits + 7) / 8;
}

// The picture's bytes through the read area, never past the picture's end. The bytes read and
// not yet taken are open to the decoder's loop, which takes them without a call for each.
class Stream {
 public:
  Stream(pc::Pc& pc, std::uint16_t handle, std::uint32_t left, std::span<std::uint8_t> area,
         std::size_t most)
      : pc_(pc), handle_(handle), left_(left), area_(area), most_(most) {}

  const std::uint8_t* next() const { return next_; }
  const std::uint8_t* end() const { return end_; }
  void TakeUpTo(const std::uint8_t* next) { next_ = next; }

  bool Next(std::uint8_t& byte) {
    if (next_ == end_ && !Refill()) return false;
    byte = *next_++;
    return true;
  }
  // More bytes once those read are taken; false, with the error, when none come.
  bool Refill() {
    if (left_ == 0) return Fail(picture_result::kTruncated);
    const auto count = static_cast<std::uint16_t>(
        std::min<std::size_t>({area_.size(), most_, left_, std::size_t{0xFFFF}}));
    const pc::DosResult read = pc_.DosRead(handle_, area_.data(), count);
    if (read.failed()) return Fail(picture_result::kReadFailed);
    if (read.ax == 0) return Fail(picture_result::kTruncated);
    const std::uint16_t got = std::min(read.ax, count);
    next_ = area_.data();
    end_ = next_ + got;
    left_ -= got;
    return true;
  }
  std::int16_t error() const { return error_; }

 private:
  bool Fail(std::int16_t error) {
    error_ = error;
    return false;
  }

  pc::Pc& pc_;
  std::uint16_t handle_;
  std::uint32_t left_;
  std::span<std::uint8_t> area_;
  std::size_t most_;
  const std::uint8_t* next_ = nullptr;
  const std::uint8_t* end_ = nullptr;
  std::int16_t error_ = picture_result::kDone;
};

// Run-length decoding into whole lines; a run that an encoder let go past a line's end goes on
// into the next. This loop is where a picture's time goes: plain bytes are copied while they
// last, a run is one fill.
class Runs {
 public:
  explicit Runs(Stream& stream) : stream_(stream) {}

  bool Fill(std::span<std::uint8_t> line) {
    std::uint8_t* out = line.data();
    std::uint8_t* const end = out + line.size();
    while (out != end) {
      if (run_ > 0) {
        const auto n = static_cast<std::uint8_t>(std::min<std::ptrdiff_t>(run_, end - out));
        std::fill_n(out, n, value_);
        out += n;
        run_ = static_cast<std::uint8_t>(run_ - n);
        continue;
      }
      const std::uint8_t* in = stream_.next();
      const std::uint8_t* const stop = stream_.end();
      if (in == stop) {
        if (!stream_.Refill()) return false;
        continue;
      }
      while (in != stop && out != end) {
        const std::uint8_t byte = *in;
        if ((byte & kRunMark) != kRunMark) {
          *out++ = byte;
          ++in;
          continue;
        }
        const auto count = static_cast<std::uint8_t>(byte & ~kRunMark);
        // A run whose value is in the next read, or that goes on into the next line, is taken
        // below.
        if (stop - in < 2 || count > end - out) break;
        std::fill_n(out, count, in[1]);
        out += count;
        in += 2;
      }
      stream_.TakeUpTo(in);
      if (in == stop || out == end) continue;
      std::uint8_t count = 0;
      stream_.Next(count);
      if (!stream_.Next(value_)) return false;
      run_ = count & static_cast<std::uint8_t>(~kRunMark);
    }
    return true;
  }

 private:
  Stream& stream_;
  std::uint8_t run_ = 0, value_ = 0;
};

// Plane p of packed 4-bit pixels, leftmost pixel in the high nibble.
void PackedToPlane(std::span<const std::uint8_t> packed, std::uint8_t plane, std::uint32_t width,
                   std::span<std::uint8_t> bits) {
  std::fill(bits.begin(), bits.end(), std::uint8_t{0});
  for (std::uint32_t x = 0; x < width; ++x) {
    const std::uint8_t pair = packed[x / 2];
    const auto pixel = static_cast<std::uint8_t>(x % 2 == 0 ? pair >> 4 : pair & 0x0F);
    if ((pixel >> plane) & 1)
      bits[x / 8] = static_cast<std::uint8_t>(bits[x / 8] | (0x80 >> (x % 8)));
  }
}

}  // namespace

std::int16_t DecodePcx(pc::Pc& pc, PictureKit& kit, std::uint16_t handle, std::uint32_t length,
                       PictureSink& sink) {
  const std::span<std::uint8_t> buffer = kit.buffer;
  if (buffer.size() < kPcxHeaderSize + kReadReserve) return picture_result::kSmallBuffer;
  if (length < kPcxHeaderSize) return picture_result::kTruncated;
  const pc::DosResult read = pc.DosRead(handle, buffer.data(), kPcxHeaderSize);
  if (read.failed()) return picture_result::kReadFailed;
  if (read.ax < kPcxHeaderSize) return picture_result::kTruncated;

  Layout layout;
  if (!ReadLayout(buffer.data(), layout)) return picture_result::kBadPicture;
  const std::size_t line_bytes = std::size_t{layout.bytes_per_line} * layout.planes;
  const std::size_t plane_row_bytes = layout.bits == 4 ? kPlaneRowBytes : 0;
  const std::size_t read_offset = line_bytes + plane_row_bytes;
  if (read_offset >= buffer.size()) return picture_result::kSmallBuffer;

  const auto width =
      static_cast<std::uint16_t>(std::min<std::uint32_t>(layout.width, kScreenWidth));
  const auto height =
      static_cast<std::uint16_t>(std::min<std::uint32_t>(layout.height, kScreenHeight));
  const std::uint8_t planes = layout.bits == 4 ? 4 : layout.planes;
  sink.BeginPicture(PictureFormat{width, height, planes, buffer.subspan(kPaletteOffset, 48)});

  const std::span<std::uint8_t> line = buffer.first(line_bytes);
  const std::span<std::uint8_t> plane_row = buffer.subspan(line_bytes, plane_row_bytes);
  Stream stream(pc, handle, length - kPcxHeaderSize, buffer.subspan(read_offset),
                buffer.size() - kReadReserve);
  Runs runs(stream);
  const std::size_t shown_bytes = (width + 7u) / 8u;
  const auto last_mask = static_cast<std::uint8_t>(width % 8 == 0 ? 0xFF : 0xFF << (8 - width % 8));
  // Rows below the screen are never shown, so they are not read either.
  for (std::uint16_t row = 0; row < height; ++row) {
    if (!runs.Fill(line)) return stream.error();
    for (std::uint8_t plane = 0; plane < planes; ++plane) {
      std::span<std::uint8_t> bits;
      if (layout.bits == 4) {
        bits = plane_row.first(shown_bytes);
        PackedToPlane(line, plane, width, bits);
      } else {
        bits = line.subspan(std::size_t{plane} * layout.bytes_per_line, shown_bytes);
        bits.back() &= last_mask;
      }
      sink.PlaneRow(row, plane, bits);
    }
  }
  return picture_result::kDone;
}

}  // namespace talv
