// PNG files whose rows the game unfilters cheaply: cairo encodes, libpng
// re-encodes the same rows with the Up filter.
#include "tools/assetgen/png_write.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// cairo's PNG as it wrote it, and the rows read back from it untransformed.
struct StoredPng {
  // The whole PNG stream cairo produced, appended chunk by chunk; offset is the read cursor that
  // ReadBytes moves forward through it, starting at 0.
  std::vector<uint8_t> bytes;
  size_t offset = 0;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colourType = 0;
  // All decoded rows in one contiguous buffer, with rows holding one pointer per row into it, the
  // layout png_read_image and png_write_image both take.
  std::vector<uint8_t> pixels;
  std::vector<png_bytep> rows;
};

// cairo calls this once per chunk of encoded output, and the chunks are concatenated in the order
// they arrive; it always reports success to cairo.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* png = static_cast<StoredPng*>(closure);
  png->bytes.insert(png->bytes.end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* stored = static_cast<StoredPng*>(png_get_io_ptr(png));
  // The subtraction cannot wrap, because offset only ever grows by counts already checked against
  // what remains. png_error longjmps to the setjmp in ReadRowsAsStored, so a short stream ends the
  // read with false.
  if (count > stored->bytes.size() - stored->offset) png_error(png, "truncated");
  std::memcpy(out, stored->bytes.data() + stored->offset, count);
  stored->offset += count;
}

void SetRows(StoredPng& stored, size_t rowBytes) {
  // Row pointers are taken only after the resize, so they stay valid while pixels keeps its size.
  // For example, 200 rows of 800 bytes (200 px of 8-bit RGBA) give 160000 bytes and rows at 0,
  // 800, 1600 and so on.
  stored.pixels.resize(rowBytes * stored.height);
  stored.rows.resize(stored.height);
  for (png_uint_32 y = 0; y < stored.height; ++y) stored.rows[y] = &stored.pixels[rowBytes * y];
}

// libpng reports errors by longjmp back here, so everything that owns memory
// lives in stored, outside this frame.
bool ReadRowsAsStored(png_structp png, png_infop info, StoredPng& stored) {
  // setjmp returns nonzero only when libpng jumps back on an error; the function then returns
  // false, and the caller still destroys the structs.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &stored, ReadBytes);
  png_read_info(png, info);
  // Interlace handling is the only transform requested, so png_read_image gets whole rows at the
  // file's own depth and colour type. png_read_update_info must come after it and before
  // png_get_rowbytes, so that the row size reflects the settings.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  stored.width = png_get_image_width(png, info);
  stored.height = png_get_image_height(png, info);
  stored.bitDepth = png_get_bit_depth(png, info);
  stored.colourType = png_get_color_type(png, info);
  SetRows(stored, png_get_rowbytes(png, info));
  png_read_image(png, stored.rows.data());
  // A null info skips whatever chunks follow the image data.
  png_read_end(png, nullptr);
  return true;
}

bool WriteUpFiltered(png_structp png, png_infop info, FILE* file, StoredPng& stored) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  // The header copies width, height, depth and colour type from cairo's file but is never
  // interlaced, because the rows are already whole. Only the header and the rows are written;
  // other chunks in cairo's file are not carried over.
  png_set_IHDR(png, info, stored.width, stored.height, stored.bitDepth, stored.colourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Every row is limited to the Up filter instead of letting libpng choose a filter per row.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_write_info(png, info);
  png_write_image(png, stored.rows.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool WriteFastLoadingPng(cairo_surface_t* surface, const std::string& path) {
  StoredPng stored;
  if (cairo_surface_write_to_png_stream(surface, AppendBytes, &stored) != CAIRO_STATUS_SUCCESS) {
    return false;
  }
  png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop readInfo = png_create_info_struct(reader);
  const bool read = ReadRowsAsStored(reader, readInfo, stored);
  // The read structs are destroyed whether or not the read succeeded, and before the output file
  // is opened.
  png_destroy_read_struct(&reader, &readInfo, nullptr);
  if (!read) return false;

  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop writeInfo = png_create_info_struct(writer);
  const bool written = WriteUpFiltered(writer, writeInfo, file, stored);
  png_destroy_write_struct(&writer, &writeInfo);
  // Buffered writes can fail on close, so both the close and the libpng write must succeed for
  // true.
  return std::fclose(file) == 0 && written;
}
