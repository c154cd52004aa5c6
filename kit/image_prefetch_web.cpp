// Prefetched pictures in the browser, which has no threads to decode on: the
// pictures asked for wait, and the frames' idle time decodes them a slice of
// rows at a time (DecodePrefetchedImagesUntil, called from the sleep at the
// end of each frame), so that a screen change finds them ready instead of
// decoding them all in one long frame, and no frame holds a whole large
// picture's decoding either.
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "kit/image_prefetch.h"
#include "kit/kit.h"
#include "kit/png_decode.h"

namespace kit {
namespace {

// A slice of a full-screen picture takes a few milliseconds here: a frame
// overruns its spare time by at most that.
constexpr int kRowsPerSlice = 32;

struct Prefetched {
  std::string path;
  std::vector<uint8_t> bytes;
  std::unique_ptr<PngSliceDecoder> decoder;  // once the file is read
  Surface image;
  bool ok = false;
  bool decoded = false;
};

std::list<Prefetched> entries;

// The file is read as the first slice.
void Advance(Prefetched& entry, int rows) {
  if (entry.decoder == nullptr) {
    if (!ReadAssetFile(entry.path.c_str(), entry.bytes)) {
      entry.decoded = true;
      return;
    }
    entry.decoder = std::make_unique<PngSliceDecoder>(entry.bytes);
    return;
  }
  if (!entry.decoder->Step(rows)) return;
  entry.ok = entry.decoder->Take(entry.image);
  entry.decoder.reset();
  entry.bytes = {};
  entry.decoded = true;
}

}  // namespace

bool TakePrefetchedImage(const char* path, Surface& image, bool& ok) {
  for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
    if (entry->path != path) continue;
    while (!entry->decoded) Advance(*entry, std::numeric_limits<int>::max());
    image = std::move(entry->image);
    ok = entry->ok;
    entries.erase(entry);
    return true;
  }
  return false;
}

void DropPrefetchedImages() { entries.clear(); }

void DecodePrefetchedImagesUntil(int64_t deadline, int64_t (*now)()) {
  // At least one slice a frame, so that a frame with no time to spare still
  // moves on.
  bool first = true;
  for (Prefetched& entry : entries) {
    while (!entry.decoded) {
      if (!first && now() >= deadline) return;
      Advance(entry, kRowsPerSlice);
      first = false;
    }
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
    if (!held) kit::entries.push_back({paths[i], {}, nullptr, {}, false, false});
  }
}
