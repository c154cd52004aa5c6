// The kit's image table. Images are Surfaces whose pixels are 0xAARRGGBB.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/kit_internal.h"

namespace kit {

Surface* FindImage(int handle);  // nullptr for an invalid, released or stale handle
void ReleaseImage(int handle);
void ReleaseAllImages();

// Decodes a PNG of any colour type and bit depth to 8-bit RGBA; false for
// anything that is not a readable PNG.
bool DecodePng(const std::vector<uint8_t>& bytes, Surface& image);

}  // namespace kit
