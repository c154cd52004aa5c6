// The playfield tables themselves.
#include "playfield/records.h"

#include <cstring>

PlayerRecord players[kPlayerCount];
BombSlot bombs[kBombSlots];
LaserSlot playerLasers[kLaserSlots];
LaserSlot enemyLasers[kLaserSlots];
EnemyEntry enemies[kEnemyKinds + 1][kEnemySlots];
MeatDrop meatDrops[kMeatDrops];

// Zeroing the whole slot sets owner to 0, which frees it for FirstFreeBombSlot, and also clears
// the fuse, kick and blast fields left by the previous bomb.
void ClearBombSlot(int slot) { std::memset(&bombs[slot], 0, sizeof bombs[slot]); }

bool IsEnemySlot(int kind, int slot) {
  return kind >= 1 && kind <= kEnemyKinds && slot >= 0 && slot < kEnemySlots;
}
