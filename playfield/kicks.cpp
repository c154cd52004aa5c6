// Kicked bombs slide 16 px a frame until they meet something, then stop
// against it and explode.
#include "kit/kit.h"
#include "playfield/playfield.h"

namespace {

constexpr int kKickStep = 16;
// Enemy kinds in the order a sliding bomb looks for them: the boss first.
constexpr int kEnemyProbeOrder[kEnemyKinds] = {6, 1, 2, 3, 4, 5};

// Runs the probes in their fixed order and stops at the first hit; returns
// whether anything was hit and leaves that probe's gap in *gap.
bool FirstObstacle(int slot, int direction, int ignite, int* gap) {
  const int x = bombs[slot].x;
  const int y = bombs[slot].y;
  *gap = 0;
  if (ProbeBombs(x, y, kKickStep, direction, ignite, slot) != 0) {
    *gap = bombGap;
  } else if (ProbeWalls(x, y, kKickStep, direction) != 0) {
    *gap = wallGap;
  } else if (ProbePlayers(x, y, direction) != 0) {
    *gap = playerGap;
  } else {
    for (int kind : kEnemyProbeOrder) {
      if (ProbeEnemyKind(kind, x, y, direction) != 0) {
        *gap = enemyKindGap[kind];
        return true;
      }
    }
    return false;
  }
  return true;
}

}  // namespace

void MoveKickedBombs() {
  for (int slot = 0; slot < kBombSlots; ++slot) {
    BombSlot& bomb = bombs[slot];
    if (bomb.kickDir == 0 || bomb.exploding != 0) continue;
    if (bomb.kickDir < 1 || bomb.kickDir > 4) {
      bomb.kickDir = 0;  // not a direction: the bomb just lies still
      continue;
    }
    const int direction = bomb.kickDir - 1;
    int gap;
    if (!FirstObstacle(slot, direction, 1, &gap)) {
      bomb.x += kDirDx[direction] * kKickStep;
      bomb.y += kDirDy[direction] * kKickStep;
      continue;
    }
    // The second look, which sets nothing off, measures the distance to close.
    FirstObstacle(slot, direction, 0, &gap);
    // An obstacle already one pixel into the bomb's box holds it where it
    // is until the obstacle moves away.
    if (gap == 0) continue;
    // Moving up or left the bomb ends flush against the obstacle, moving
    // down or right two pixels inside it.
    const int towards = direction == 0 || direction == 2 ? 1 - gap : gap + 1;
    bomb.x += kDirDx[direction] != 0 ? towards : 0;
    bomb.y += kDirDy[direction] != 0 ? towards : 0;
    bomb.blastStart = Millis();
    bomb.ignite = 1;
    bomb.kickDir = 0;
    bomb.phase = kBurstPhase;
  }
}
