// Prefetched pictures in the browser, which has no threads to decode on: the
// pictures asked for wait, and the frames' idle time decodes them one after
// another (DecodePrefetchedImagesUntil, called from the sleep at the end of
// each frame), so that a screen change finds them ready instead of decoding
// them all in one long frame.
#include <list>
#include <string>
#include <vector>

#include "kit/image_prefetch.h"
#include "kit/kit.h"
#include "kit/png_decode.h"

namespace kit {
namespace {

struct Prefetched {
  std::string path;
  Surface image;
  bool ok = false;
  bool decoded = false;
};

std::list<Prefetched> entries;

void Decode(Prefetched& entry) {
  std::vector<uint8_t> bytes;
  entry.ok = ReadAssetFile(entry.path.c_str(), bytes) && DecodePng(bytes, entry.image);
  entry.decoded = true;
}

}  // namespace

bool TakePrefetchedImage(const char* path, Surface& image, bool& ok) {
  for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
    if (entry->path != path) continue;
    if (!entry->decoded) Decode(*entry);
    image = std::move(entry->image);
    ok = entry->ok;
    entries.erase(entry);
    return true;
  }
  return false;
}

void DropPrefetchedImages() { entries.clear(); }

void DecodePrefetchedImagesUntil(int64_t deadline, int64_t (*now)()) {
  // At least one a frame, so that a frame with no time to spare still moves on.
  bool first = true;
  for (Prefetched& entry : entries) {
    if (entry.decoded) continue;
    if (!first && now() >= deadline) return;
    Decode(entry);
    first = false;
  }
}

}  // namespace kit

void PrefetchImages(const char* const* paths, int count) {
  // Pictures asked for earlier and not decoded give way to these.
  kit::entries.remove_if([](const kit::Prefetched& entry) { return !entry.decoded; });
  for (int i = 0; i < count; ++i) {
    if (paths[i] == nullptr) continue;
    bool held = false;
    for (const kit::Prefetched& entry : kit::entries) held = held || entry.path == paths[i];
    if (!held) kit::entries.push_back({paths[i], {}, false, false});
  }
}
