// Start values of the grid and of the bomb and laser tables.
#include <cstring>

#include "playfield/playfield.h"
#include "playfield/stage_map.h"

void ResetStageMaps() {
  std::memset(stageMaps, 0, sizeof stageMaps);
  for (int row = 0; row < kMapRows; ++row) rowTop[row] = row * kCellSize;
  for (int col = 0; col < kMapCols; ++col) colLeft[col] = col * kCellSize;
}

void ClearBombAndLaserTables() {
  for (int slot = 0; slot < kBombSlots; ++slot) ClearBombSlot(slot);
  std::memset(playerLasers, 0, sizeof playerLasers);
  std::memset(enemyLasers, 0, sizeof enemyLasers);
}
