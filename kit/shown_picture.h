// The picture a window shows, kept so that the next frame's picture can be
// compared with it tile by tile: only the tiles that differ need stretching
// into the window's pixels and handing to the system.
#pragma once

#include <span>
#include <vector>

#include "kit/kit_internal.h"

namespace kit {

// 32 pixels square: the playfield's cell, so that a sprite moving along a
// row or a column changes few tiles.
constexpr int kShownTile = 32;

class ShownPicture {
 public:
  // The window's pixels no longer show the kept picture (they were replaced,
  // lost or drawn over): the next picture changes all of it.
  void Forget() { kept_ = false; }
  // The parts of picture that differ from the one kept: whole tiles, those
  // side by side in one tile row merged into one rectangle, top to bottom and
  // left to right; all of the picture when nothing is kept or its size
  // differs. The picture is kept from now on.
  std::span<const PixelRect> TakeChanges(const Surface& picture);

 private:
  bool kept_ = false;
  Surface shown_;
  std::vector<PixelRect> changes_;
  std::vector<bool> tileChanged_;  // along the tile row being compared
};

}  // namespace kit
