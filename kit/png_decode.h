// PNG decoding (png_decode.cpp), for image loads and the prefetch alike.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "kit/kit_internal.h"

struct png_struct_def;
struct png_info_def;

namespace kit {

// Decodes a PNG of any colour type and bit depth to 8-bit RGBA; false for
// anything that is not a readable PNG.
bool DecodePng(const std::vector<uint8_t>& bytes, Surface& image);

// The same a slice of rows at a time, so that the browser, which has no
// threads, can spread a large picture over the idle time of several frames.
// The bytes must outlive the decoder.
class PngSliceDecoder {
 public:
  explicit PngSliceDecoder(std::span<const uint8_t> bytes);
  ~PngSliceDecoder();
  PngSliceDecoder(const PngSliceDecoder&) = delete;
  PngSliceDecoder& operator=(const PngSliceDecoder&) = delete;

  // Decodes up to rows more rows (an interlaced picture's rows once a pass);
  // true once the picture is whole or has failed.
  bool Step(int rows);
  bool Done() const { return failed_ || nextRow_ == rowCount_; }
  // Once done: the picture, or false if the bytes are not a readable PNG.
  bool Take(Surface& image);

 private:
  bool Begin();
  bool ReadRows(int rows);

  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
  png_struct_def* png_ = nullptr;
  png_info_def* info_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
  long long nextRow_ = 0;
  long long rowCount_ = 0;  // the image's height times its passes
  bool failed_ = false;

  friend void ReadPngBytes(png_struct_def* png, uint8_t* out, size_t count);
};

}  // namespace kit
