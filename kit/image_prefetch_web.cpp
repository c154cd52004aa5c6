// The browser build has no threads to decode on: nothing is prefetched, and
// LoadImages reads and decodes everything when it is asked.
#include "kit/image_prefetch.h"
#include "kit/kit.h"

namespace kit {

bool TakePrefetchedImage(const char*, Surface&, bool&) { return false; }

void DropPrefetchedImages() {}

}  // namespace kit

void PrefetchImages(const char* const*, int) {}
