// PNG decoding (png_decode.cpp), for image loads and the prefetch alike.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/kit_internal.h"

namespace kit {

// Decodes a PNG of any colour type and bit depth to 8-bit RGBA; false for
// anything that is not a readable PNG.
bool DecodePng(const std::vector<uint8_t>& bytes, Surface& image);

}  // namespace kit
