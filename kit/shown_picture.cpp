// Tile-by-tile comparison of a new picture with the one a window shows.
#include "kit/shown_picture.h"

#include <algorithm>
#include <cstring>

namespace kit {
namespace {

// Compares and, when they differ, copies the tile at (x, y) of width x rows
// pixels; true when it differed.
bool UpdateTile(const Surface& picture, Surface& shown, int x, int y, int width, int rows) {
  const size_t bytes = static_cast<size_t>(width) * sizeof(uint32_t);
  const size_t stride = static_cast<size_t>(picture.width);
  const uint32_t* from = &picture.pixels[y * stride + x];
  uint32_t* to = &shown.pixels[y * stride + x];
  int row = 0;
  while (row < rows && std::memcmp(from + row * stride, to + row * stride, bytes) == 0) ++row;
  if (row == rows) return false;
  for (; row < rows; ++row) std::memcpy(to + row * stride, from + row * stride, bytes);
  return true;
}

}  // namespace

std::span<const PixelRect> ShownPicture::TakeChanges(const Surface& picture) {
  changes_.clear();
  if (!kept_ || shown_.width != picture.width || shown_.height != picture.height) {
    shown_ = picture;
    kept_ = true;
    if (picture.width > 0 && picture.height > 0) {
      changes_.push_back({0, 0, picture.width, picture.height});
    }
    return changes_;
  }
  for (int y = 0; y < picture.height; y += kShownTile) {
    const int rows = std::min(kShownTile, picture.height - y);
    int runStart = -1;
    for (int x = 0; x < picture.width; x += kShownTile) {
      const int width = std::min(kShownTile, picture.width - x);
      const bool changed = UpdateTile(picture, shown_, x, y, width, rows);
      if (changed && runStart < 0) runStart = x;
      if (!changed && runStart >= 0) {
        changes_.push_back({runStart, y, x - runStart, rows});
        runStart = -1;
      }
    }
    if (runStart >= 0) changes_.push_back({runStart, y, picture.width - runStart, rows});
  }
  return changes_;
}

}  // namespace kit
