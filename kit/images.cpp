// Image handles: loading, making, capturing, sizes and release.
#include "kit/images.h"

#include <algorithm>
#include <cstring>

#include "kit/handle_table.h"
#include "kit/image_prefetch.h"
#include "kit/kit.h"
#include "kit/png_decode.h"
#include "kit/two_threads.h"

namespace kit {

namespace {

constexpr int kMaxImageSide = 16384;

HandleTable<Surface>& imageTable() {
  static HandleTable<Surface> table(HandleKind::kImage);
  return table;
}

}  // namespace

Surface* FindImage(int handle) { return imageTable().Get(handle); }

void ReleaseImage(int handle) { imageTable().Remove(handle); }

void ReleaseAllImages() { imageTable().Clear(); }

}  // namespace kit

int LoadImage(const char* path, int ignoredFlag) {
  int handle = -1;
  LoadImages(&path, 1, &handle);
  return handle;
}

void LoadImages(const char* const* paths, int count, int* handles) {
  struct Load {
    std::vector<uint8_t> bytes;
    kit::Surface image;
    bool ok = false;
  };
  std::vector<Load> loads(std::max(count, 0));
  // Prefetched pictures first; taking any lets go of the rest, which were
  // fetched for another choice.
  std::vector<int> unfetched;
  for (int i = 0; i < count; ++i) {
    if (paths[i] == nullptr || !kit::TakePrefetchedImage(paths[i], loads[i].image, loads[i].ok)) {
      unfetched.push_back(i);
    }
  }
  if (unfetched.size() < loads.size()) kit::DropPrefetchedImages();
  // The archive lookup keeps state of its own, so files are read on this
  // thread; the other decodes each file as soon as it is read, and this one
  // joins in once all are.
  kit::PrepareHereFinishOnTwoThreads(
      static_cast<int>(unfetched.size()),
      [&loads, &unfetched, paths](int k) {
        Load& load = loads[unfetched[k]];
        const char* path = paths[unfetched[k]];
        load.ok = path != nullptr && kit::ReadAssetFile(path, load.bytes);
      },
      [&loads, &unfetched](int k) {
        Load& load = loads[unfetched[k]];
        load.ok = load.ok && kit::DecodePng(load.bytes, load.image);
        load.bytes = {};
      });
  // Handles are taken in list order, as one LoadImage after another would.
  for (int i = 0; i < count; ++i) {
    handles[i] = loads[i].ok ? kit::imageTable().Add(std::move(loads[i].image)) : -1;
  }
}

int MakeImage(int width, int height, int ignoredFlag) {
  if (width <= 0 || height <= 0 || width > kit::kMaxImageSide || height > kit::kMaxImageSide) {
    return -1;
  }
  kit::Surface image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height, 0);  // black, fully transparent
  return kit::imageTable().Add(std::move(image));
}

int GetImageSize(int image, int* width, int* height) {
  const kit::Surface* found = kit::FindImage(image);
  if (found == nullptr) return -1;
  if (width) *width = found->width;
  if (height) *height = found->height;
  return 0;
}

int KitLiveImageCount() { return kit::imageTable().LiveCount(); }

// Image pixel (i, j) takes back-buffer pixel (x1 + i, y1 + j), made opaque;
// what lies outside the buffer or the image is left alone.
void CaptureScreen(int x1, int y1, int x2, int y2, int image, int ignoredFlag) {
  kit::Surface* target = kit::FindImage(image);
  if (target == nullptr) return;
  int left = std::max(x1, 0);
  int top = std::max(y1, 0);
  int right = std::min({x2, kit::backBufferWidth(), x1 + target->width});
  int bottom = std::min({y2, kit::backBufferHeight(), y1 + target->height});
  const kit::BackBuffer& screen = kit::backBufferFor(left, top, right, bottom, false);
  for (int y = top; y < bottom; ++y) {
    const uint32_t* from = &screen.pixels[static_cast<size_t>(y) * screen.width];
    uint32_t* to = &target->pixels[static_cast<size_t>(y - y1) * target->width];
    for (int x = left; x < right; ++x) to[x - x1] = from[x] | 0xFF000000u;
  }
}
