// The core's life cycle and the back buffer.
#include <algorithm>

#include "kit/archive/archive.h"
#include "kit/images.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/pixels.h"
#include "kit/text.h"

namespace kit {

Surface& backBuffer() {
  static Surface buffer;
  return buffer;
}

void ResetBackBuffer(int width, int height) {
  Surface& buffer = backBuffer();
  buffer.width = width;
  buffer.height = height;
  buffer.pixels.assign(static_cast<size_t>(width) * height, 0);
}

void CoreInit() {
  ResetBackBuffer(config().width, config().height);
  ResetBrightness();
  ResetText();
}

void CoreEnd() {
  KitFinishFileWrites();
  archive::CloseAllArchives();
  ReleaseAllImages();
  ReleaseText();
}

}  // namespace kit

// The back buffer is the only draw target this kit offers, so any other
// target is ignored and drawing stays on the back buffer.
void SetDrawTarget(int target) {}

void ClearScreen() {
  std::vector<uint32_t>& pixels = kit::backBuffer().pixels;
  std::fill(pixels.begin(), pixels.end(), 0u);
}
