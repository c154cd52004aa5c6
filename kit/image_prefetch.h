// Pictures read ahead of their LoadImages and decoded on another thread
// (image_prefetch.cpp), or in the browser, which has no threads, in the idle
// time of the frames (image_prefetch_web.cpp).
#pragma once

#include "kit/kit_internal.h"

namespace kit {

// Takes the prefetched picture of path, if there is one: waits while the
// other thread decodes it, or decodes it here if it has not begun. ok tells
// whether the file was read and decoded.
bool TakePrefetchedImage(const char* path, Surface& image, bool& ok);
// Lets go of every prefetched picture not taken, once the other thread is
// done with the one it decodes.
void DropPrefetchedImages();
// The browser build: decodes waiting pictures, at least one, until now()
// reaches deadline (both in microseconds).
void DecodePrefetchedImagesUntil(int64_t deadline, int64_t (*now)());

}  // namespace kit
