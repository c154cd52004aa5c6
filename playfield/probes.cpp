// Collision probes: one per kind of obstacle, all built on one box test.
#include "base/block_codes.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "playfield/playfield.h"
#include "playfield/stage_map.h"

int wallGap;
int bombGap;
int playerGap;
int enemyKindGap[kEnemyKinds + 1];

namespace {

// The leading edge, moved lookAhead pixels, must land in the obstacle's
// 31-pixel band (its nearest row or column excluded), and the boxes must
// share at least one pixel across the direction of travel.
bool LandsInBand(int edge, int near) { return near <= edge && edge <= near + 30; }
bool SharesAcross(int a, int b) { return b <= a + 31 && b + 31 >= a; }

int NonZeroOffset(int offset) { return offset == 0 ? kExactAlignment : offset; }

}  // namespace

bool BoxAhead(int x, int y, int lookAhead, int direction, int ox, int oy, int* sideOffset,
              int* gap) {
  int offset = 0;
  int distance = 0;
  switch (direction) {
    case 0:
      if (!LandsInBand(y - lookAhead, oy) || !SharesAcross(x, ox)) return false;
      offset = x - ox;
      distance = y - oy - 31;
      break;
    case 1:
      if (!LandsInBand(oy, y + lookAhead) || !SharesAcross(x, ox)) return false;
      offset = x - ox;
      distance = oy - y - 31;
      break;
    case 2:
      if (!LandsInBand(x - lookAhead, ox) || !SharesAcross(y, oy)) return false;
      offset = y - oy;
      distance = x - ox - 31;
      break;
    case 3:
      if (!LandsInBand(ox, x + lookAhead) || !SharesAcross(y, oy)) return false;
      offset = y - oy;
      distance = ox - x - 31;
      break;
    default:
      return false;
  }
  if (sideOffset) *sideOffset = NonZeroOffset(offset);
  if (gap) *gap = distance;
  return true;
}

int ProbeWalls(int x, int y, int step, int direction) {
  wallGap = 0;
  if (session.stageIndex < 0 || session.stageIndex >= kStageMapCount) return kProbeMiss;
  const auto& map = stageMaps[session.stageIndex];
  int offset = kProbeMiss;
  for (int row = 0; row < kMapRows; ++row) {
    for (int col = 0; col < kMapCols; ++col) {
      const int code = map[row][col];
      if (!IsBlockCode(code)) continue;
      if (BoxAhead(x, y, step, direction, col * kCellSize, row * kCellSize, &offset, &wallGap)) {
        return offset;
      }
    }
  }
  return kProbeMiss;
}

int ProbeBombs(int x, int y, int step, int direction, int ignite, int movingSlot) {
  bombGap = 0;
  int offset = kProbeMiss;
  for (BombSlot& bomb : bombs) {
    if (bomb.owner == 0 || bomb.exploding != 0) continue;
    if (!BoxAhead(x, y, step, direction, bomb.x, bomb.y, &offset, &bombGap)) continue;
    // A kicked bomb sets off what it runs into and passes on its owner. The
    // exploding flag stays clear here, so the same bomb is hit again by a
    // second probe in this frame.
    if (ignite == 1 && movingSlot >= 0 && movingSlot < kBombSlots) {
      bomb.owner = bombs[movingSlot].owner;
      bomb.blastStart = Millis();
      bomb.ignite = 1;
    }
    return offset;
  }
  return kProbeMiss;
}

int ProbePlayers(int x, int y, int direction) {
  playerGap = 0;
  int offset = kProbeMiss;
  for (const PlayerRecord& player : players) {
    if (player.presence != kInPlay) continue;
    if (BoxAhead(x, y, kBodyProbeLookAhead, direction, player.x, player.y, &offset, &playerGap)) {
      return offset;
    }
  }
  return kProbeMiss;
}

int ProbeEnemyKind(int kind, int x, int y, int direction) {
  if (kind < 1 || kind > kEnemyKinds) return kProbeMiss;
  int& gap = enemyKindGap[kind];
  gap = 0;
  int offset = kProbeMiss;
  for (const EnemyEntry& enemy : enemies[kind]) {
    if (enemy.alive == 0 || enemy.killed != 0) continue;
    if (BoxAhead(x, y, kBodyProbeLookAhead, direction, enemy.x, enemy.y, &offset, &gap)) {
      return offset;
    }
  }
  return kProbeMiss;
}

int StandingOnBomb(int n) {
  if (n < 1 || n > kPlayerCount) return 0;
  const PlayerRecord& player = players[n - 1];
  for (const BombSlot& bomb : bombs) {
    if (bomb.owner == 0 || bomb.exploding != 0) continue;
    if (SharesAcross(player.x, bomb.x) && SharesAcross(player.y, bomb.y)) return 1;
  }
  return 0;
}
