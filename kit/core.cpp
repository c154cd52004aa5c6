// The core's life cycle and the back buffer.
#include <algorithm>

#include "kit/archive/archive.h"
#include "kit/image_prefetch.h"
#include "kit/images.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/pixels.h"
#include "kit/text.h"

namespace kit {

namespace {

BackBuffer buffer;
std::vector<uint32_t> pixelMemory;

// Per row, the columns [begin, end) that ClearScreen made black in name only.
struct PendingBlack {
  int begin = 0;
  int end = 0;
};
std::vector<PendingBlack> pendingBlack;

// The other back buffer of SwapBackBuffers.
std::vector<uint32_t> otherPixelMemory;
std::vector<PendingBlack> otherPendingBlack;

void FillPendingBlack(int64_t row) {
  PendingBlack& pending = pendingBlack[row];
  uint32_t* line = &buffer.pixels[static_cast<size_t>(row) * buffer.width];
  std::fill(line + pending.begin, line + pending.end, 0u);
  pending = {};
}

}  // namespace

BackBuffer& backBufferFor(int64_t x1, int64_t y1, int64_t x2, int64_t y2, bool overwrites) {
  x1 = std::max<int64_t>(x1, 0);
  y1 = std::max<int64_t>(y1, 0);
  x2 = std::min<int64_t>(x2, buffer.width);
  y2 = std::min<int64_t>(y2, buffer.height);
  if (x1 >= x2) return buffer;
  for (int64_t row = y1; row < y2; ++row) {
    PendingBlack& pending = pendingBlack[row];
    if (x2 <= pending.begin || x1 >= pending.end) continue;  // also when none is pending
    // An overwrite that covers one end of the pending columns shortens them;
    // anything else fills them, so that they stay one run.
    if (overwrites && x1 <= pending.begin && x2 < pending.end) {
      pending.begin = static_cast<int>(x2);
    } else if (overwrites && x2 >= pending.end && x1 > pending.begin) {
      pending.end = static_cast<int>(x1);
    } else if (overwrites && x1 <= pending.begin) {
      pending = {};
    } else {
      FillPendingBlack(row);
    }
  }
  return buffer;
}

BackBuffer& backBuffer() { return backBufferFor(0, 0, buffer.width, buffer.height, false); }

int backBufferWidth() { return buffer.width; }

int backBufferHeight() { return buffer.height; }

void ResetBackBuffer(int width, int height) {
  buffer.width = width;
  buffer.height = height;
  pixelMemory.assign(static_cast<size_t>(width) * height, 0);
  buffer.pixels = pixelMemory;
  pendingBlack.assign(static_cast<size_t>(height), PendingBlack{});
  otherPixelMemory.clear();
  otherPendingBlack.clear();
}

void SwapBackBuffers() {
  if (otherPixelMemory.size() != pixelMemory.size()) {
    otherPixelMemory.assign(pixelMemory.size(), 0);
    otherPendingBlack.assign(pendingBlack.size(), PendingBlack{});
  }
  std::swap(pixelMemory, otherPixelMemory);
  std::swap(pendingBlack, otherPendingBlack);
  buffer.pixels = pixelMemory;
}

void CoreInit() {
  ResetBackBuffer(config().width, config().height);
  ResetBrightness();
  ResetText();
}

void CoreEnd() {
  KitFinishFileWrites();
  DropPrefetchedImages();
  archive::CloseAllArchives();
  ReleaseAllImages();
  ReleaseText();
}

}  // namespace kit

// The back buffer is the only draw target this kit offers, so any other
// target is ignored and drawing stays on the back buffer.
void SetDrawTarget(int ignoredTarget) {}

void ClearScreen() {
  std::fill(kit::pendingBlack.begin(), kit::pendingBlack.end(),
            kit::PendingBlack{0, kit::buffer.width});
}
