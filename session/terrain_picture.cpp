// The terrain: the stage's wall with its blocks over it. It changes only when
// a block goes or a stage starts, while blending the blocks costs more than
// the rest of a frame's drawing, so the last terrain drawn is kept as one
// opaque picture and drawn again while its wall, block pictures and map stay
// the same.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "base/asset_slots.h"
#include "base/block_codes.h"
#include "base/program_state.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "playfield/stage_map.h"
#include "session/session_internal.h"

namespace {

struct KeptTerrain {
  int image = -1;  // made with the session's assets; -1 draws every frame afresh
  bool valid = false;
  int wall = -1;
  decltype(SideImages::block) blocks = {};
  int32_t map[kMapRows][kMapCols] = {};
};
KeptTerrain kept;

void DrawWallAndBlocks(const int32_t (&map)[kMapRows][kMapCols]) {
  DrawImage(0, 0, wallImage, 0);
  for (int row = 0; row < kMapRows; ++row) {
    for (int col = 0; col < kMapCols; ++col) {
      const int code = map[row][col];
      if (IsBlockCode(code)) {
        DrawImage(kCellSize * col, kCellSize * row, sideImages.block[code], 1);
      }
    }
  }
}

bool KeptTerrainMatches(const int32_t (&map)[kMapRows][kMapCols]) {
  return kept.valid && kept.wall == wallImage &&
         std::equal(std::begin(kept.blocks), std::end(kept.blocks), sideImages.block) &&
         std::memcmp(kept.map, map, sizeof kept.map) == 0;
}

// Only a wall over the whole picture makes the terrain independent of what
// was on the back buffer before it.
bool WallCoversPicture() {
  int width = 0, height = 0;
  return GetImageSize(wallImage, &width, &height) == 0 && width >= kLogicalWidth &&
         height >= kLogicalHeight;
}

}  // namespace

void MakeTerrainPicture() {
  ReleaseTerrainPicture();
  kept.image = MakeImage(kLogicalWidth, kLogicalHeight, 0);
}

void ReleaseTerrainPicture() {
  ReleaseHandle(kept.image);
  kept = {};
}

void DrawTerrain() {
  const auto& map = stageMaps[session.stageIndex];
  if (KeptTerrainMatches(map)) {
    DrawImage(0, 0, kept.image, 0);
    return;
  }
  DrawWallAndBlocks(map);
  kept.valid = kept.image != -1 && WallCoversPicture();
  if (!kept.valid) return;
  CaptureScreen(0, 0, kLogicalWidth, kLogicalHeight, kept.image, 1);
  kept.wall = wallImage;
  std::copy(std::begin(sideImages.block), std::end(sideImages.block), kept.blocks);
  std::memcpy(kept.map, map, sizeof kept.map);
}
