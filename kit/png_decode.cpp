// PNG decoding with libpng, from bytes already in memory.
#include "kit/png_decode.h"

#include <png.h>

#include <bit>
#include <cstring>

namespace kit {

namespace {

constexpr png_uint_32 kMaxPngSide = 16384;

struct PngReader {
  const std::vector<uint8_t>& bytes;
  size_t offset = 0;
  std::vector<uint32_t> pixels;
  std::vector<png_bytep> rows;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
  if (count > reader->bytes.size() - reader->offset) png_error(png, "truncated");
  std::memcpy(out, reader->bytes.data() + reader->offset, count);
  reader->offset += count;
}

void IgnoreWarning(png_structp, png_const_charp) {}

// libpng's own handler prints the error before it jumps; the game logs nothing.
[[noreturn]] void FailQuietly(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// libpng reports errors by longjmp back here, so everything that owns memory
// lives in the reader, outside this frame.
bool ReadRgba(png_structp png, png_infop info, PngReader& reader, png_uint_32& width,
              png_uint_32& height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
  png_read_info(png, info);
  // Every colour type and depth becomes 8-bit B, G, R, A bytes: on a
  // little-endian machine that is the 0xAARRGGBB pixel itself, so libpng
  // writes straight into the image.
  static_assert(std::endian::native == std::endian::little);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return false;
  reader.pixels.resize(static_cast<size_t>(width) * height);
  reader.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    reader.rows[y] = reinterpret_cast<png_bytep>(&reader.pixels[size_t{y} * width]);
  }
  png_read_image(png, reader.rows.data());
  return true;
}

}  // namespace

bool DecodePng(const std::vector<uint8_t>& bytes, Surface& image) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return false;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailQuietly, IgnoreWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  PngReader reader{bytes, 0, {}, {}};
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  bool ok = info != nullptr && ReadRgba(png, info, reader, width, height);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok) return false;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels = std::move(reader.pixels);
  return true;
}

}  // namespace kit
