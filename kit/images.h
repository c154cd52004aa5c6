// The kit's image table. Images are Surfaces whose pixels are 0xAARRGGBB.
#pragma once

#include "kit/kit_internal.h"

namespace kit {

Surface* FindImage(int handle);  // nullptr for an invalid, released or stale handle
void ReleaseImage(int handle);
void ReleaseAllImages();

}  // namespace kit
