// Tile-by-tile comparison of a new picture with the one a window shows.
#include "kit/shown_picture.h"

#include <algorithm>
#include <cstring>

namespace kit {
namespace {

// Bytes in width pixels of 32 bits each: width 32 gives 128.
size_t RowBytes(int width) { return static_cast<size_t>(width) * sizeof(uint32_t); }

}  // namespace

// Clears changes_ on each call, so the returned span stays valid only until the next call.
std::span<const PixelRect> ShownPicture::TakeChanges(const Surface& picture) {
  changes_.clear();
  // First call or new size: the whole picture is kept and reported as one rectangle; a picture
  // with no width or height is kept but reports nothing.
  if (!kept_ || shown_.width != picture.width || shown_.height != picture.height) {
    shown_ = picture;
    kept_ = true;
    if (picture.width > 0 && picture.height > 0) {
      changes_.push_back({0, 0, picture.width, picture.height});
    }
    return changes_;
  }
  // Rows are taken as packed width pixels apart, in both pictures.
  const size_t stride = static_cast<size_t>(picture.width);
  // Rounds up: width 100 gives 4 tile columns, the last 4 pixels wide.
  const int columns = (picture.width + kShownTile - 1) / kShownTile;
  for (int top = 0; top < picture.height; top += kShownTile) {
    // Height 70 gives tile rows at 0, 32 and 64, the last only 6 rows tall.
    const int rows = std::min(kShownTile, picture.height - top);
    // Most rows are as they were: a whole row is compared first, and only a
    // row that differs is compared tile by tile.
    tileChanged_.assign(columns, false);
    for (int y = top; y < top + rows; ++y) {
      const uint32_t* from = &picture.pixels[y * stride];
      const uint32_t* kept = &shown_.pixels[y * stride];
      if (std::memcmp(from, kept, RowBytes(picture.width)) == 0) continue;
      for (int column = 0; column < columns; ++column) {
        if (tileChanged_[column]) continue;
        const int x = column * kShownTile;
        const int width = std::min(kShownTile, picture.width - x);
        tileChanged_[column] = std::memcmp(from + x, kept + x, RowBytes(width)) != 0;
      }
    }
    int runStart = -1;
    // Runs one column past the end, where changed is false, so a run touching the right edge is
    // still closed.
    for (int column = 0; column <= columns; ++column) {
      const bool changed = column < columns && tileChanged_[column];
      const int x = column * kShownTile;
      if (changed && runStart < 0) runStart = x;
      if (!changed && runStart >= 0) {
        // Past the right edge x is clamped: width 100 and a run from column 2 give min(128, 100) -
        // 64 = 36.
        const int width = std::min(x, picture.width) - runStart;
        for (int y = top; y < top + rows; ++y) {
          // Only changed runs are copied, so afterwards shown_ equals picture, since the other
          // tiles already matched.
          std::memcpy(&shown_.pixels[y * stride + runStart], &picture.pixels[y * stride + runStart],
                      RowBytes(width));
        }
        changes_.push_back({runStart, top, width, rows});
        runStart = -1;
      }
    }
  }
  return changes_;
}

}  // namespace kit
