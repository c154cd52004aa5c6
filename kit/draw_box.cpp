// Boxes and colours.
#include <algorithm>

#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/pixels.h"

namespace {

// Fills [x1,x2) x [y1,y2), clipped to the back buffer.
void FillRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t colour) {
  kit::BackBuffer& screen = kit::backBufferFor(x1, y1, x2, y2, true);
  x1 = std::max<int64_t>(x1, 0);
  y1 = std::max<int64_t>(y1, 0);
  x2 = std::min<int64_t>(x2, screen.width);
  y2 = std::min<int64_t>(y2, screen.height);
  if (x1 >= x2) return;
  for (int64_t y = y1; y < y2; ++y) {
    auto row = screen.pixels.begin() + y * screen.width;
    std::fill(row + x1, row + x2, colour);
  }
}

}  // namespace

// Boxes are opaque; SetBright tints them. An outline is the 1-pixel border
// inside the rectangle.
void DrawBox(int x1, int y1, int x2, int y2, uint32_t colour, int fill) {
  if (x2 <= x1 || y2 <= y1) return;
  uint32_t tinted = kit::Brighten(colour);
  if (fill != 0) {
    FillRect(x1, y1, x2, y2, tinted);
    return;
  }
  FillRect(x1, y1, x2, int64_t{y1} + 1, tinted);
  FillRect(x1, int64_t{y2} - 1, x2, y2, tinted);
  FillRect(x1, y1, int64_t{x1} + 1, y2, tinted);
  FillRect(int64_t{x2} - 1, y1, x2, y2, tinted);
}

uint32_t MakeColor(int r, int g, int b) {
  return static_cast<uint32_t>(std::clamp(r, 0, 255)) << 16 |
         static_cast<uint32_t>(std::clamp(g, 0, 255)) << 8 |
         static_cast<uint32_t>(std::clamp(b, 0, 255));
}
