// PNG decoding with libpng, from bytes already in memory.
#include "kit/png_decode.h"

#include <png.h>

#include <bit>
#include <cstring>
#include <limits>

namespace kit {

namespace {

constexpr png_uint_32 kMaxPngSide = 16384;

void IgnoreWarning(png_structp, png_const_charp) {}

// libpng's own handler prints the error before it jumps; the game logs nothing.
[[noreturn]] void FailQuietly(png_structp png, png_const_charp) { png_longjmp(png, 1); }

}  // namespace

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* decoder = static_cast<PngSliceDecoder*>(png_get_io_ptr(png));
  if (count > decoder->bytes_.size() - decoder->offset_) png_error(png, "truncated");
  std::memcpy(out, decoder->bytes_.data() + decoder->offset_, count);
  decoder->offset_ += count;
}

PngSliceDecoder::PngSliceDecoder(std::span<const uint8_t> bytes) : bytes_(bytes) {
  failed_ = bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0;
  if (failed_) return;
  png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailQuietly, IgnoreWarning);
  if (png_ != nullptr) info_ = png_create_info_struct(png_);
  failed_ = info_ == nullptr || !Begin();
}

PngSliceDecoder::~PngSliceDecoder() {
  if (png_ != nullptr) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
}

// libpng reports errors by longjmp back into the call that set it up, so
// everything that owns memory lives in the decoder, outside these frames.
bool PngSliceDecoder::Begin() {
  if (setjmp(png_jmpbuf(png_))) return false;
  png_set_read_fn(png_, this, ReadPngBytes);
  png_set_user_limits(png_, kMaxPngSide, kMaxPngSide);
  png_read_info(png_, info_);
  // Every colour type and depth becomes 8-bit B, G, R, A bytes: on a
  // little-endian machine that is the 0xAARRGGBB pixel itself, so libpng
  // writes straight into the image.
  static_assert(std::endian::native == std::endian::little);
  png_set_expand(png_);
  png_set_strip_16(png_);
  png_set_gray_to_rgb(png_);
  png_set_bgr(png_);
  png_set_add_alpha(png_, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png_);
  png_read_update_info(png_, info_);
  width_ = static_cast<int>(png_get_image_width(png_, info_));
  height_ = static_cast<int>(png_get_image_height(png_, info_));
  if (png_get_rowbytes(png_, info_) != static_cast<size_t>(width_) * 4) return false;
  pixels_.resize(static_cast<size_t>(width_) * height_);
  rowCount_ = static_cast<long long>(height_) * passes;
  return true;
}

bool PngSliceDecoder::ReadRows(int rows) {
  if (setjmp(png_jmpbuf(png_))) return false;
  for (int i = 0; i < rows && nextRow_ < rowCount_; ++i, ++nextRow_) {
    const size_t y = static_cast<size_t>(nextRow_ % height_);
    png_read_row(png_, reinterpret_cast<png_bytep>(&pixels_[y * width_]), nullptr);
  }
  return true;
}

bool PngSliceDecoder::Step(int rows) {
  if (!Done() && !ReadRows(rows)) failed_ = true;
  return Done();
}

bool PngSliceDecoder::Take(Surface& image) {
  if (failed_ || !Done()) return false;
  image.width = width_;
  image.height = height_;
  image.pixels = std::move(pixels_);
  return true;
}

bool DecodePng(const std::vector<uint8_t>& bytes, Surface& image) {
  PngSliceDecoder decoder(bytes);
  decoder.Step(std::numeric_limits<int>::max());
  return decoder.Take(image);
}

}  // namespace kit
