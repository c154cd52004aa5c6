// The random walk every walking kind shares, the two wanderers and the chaser.
#include <algorithm>
#include <cstdlib>

#include "kit/kit.h"
#include "playfield/playfield.h"
#include "stage/enemy_rules.h"
#include "stage/stage.h"

namespace {

constexpr int kNoMovingBomb = -1;

// Axis step of -1, 0 or +1 that brings a toward b.
int StepToward(int a, int b) { return a < b ? 1 : (a > b ? -1 : 0); }

// Chaser facings by the axis steps, indexed [dy + 1][dx + 1]; -1 keeps the
// facing (already on the target).
constexpr int kChaserFacing[3][3] = {
    {4, 0, 5},   // up-left, up, up-right
    {2, -1, 3},  // left, (none), right
    {6, 1, 7},   // down-left, down, down-right
};

// The target by the smaller-axis distance, player 1 on a tie; nullptr when no
// player is in play.
const PlayerRecord* ChaserTarget(const EnemyEntry& chaser) {
  const PlayerRecord& first = players[0];
  const PlayerRecord& second = players[1];
  const bool firstInPlay = first.presence == kInPlay;
  const bool secondInPlay = second.presence == kInPlay;
  if (firstInPlay && secondInPlay) {
    auto distance = [&](const PlayerRecord& player) {
      return std::min(std::abs(chaser.x - player.x), std::abs(chaser.y - player.y));
    };
    return distance(first) <= distance(second) ? &first : &second;
  }
  if (firstInPlay) return &first;
  if (secondInPlay) return &second;
  return nullptr;
}

}  // namespace

void MoveEntry(EnemyEntry& entry, int direction, int step) {
  if (direction < 0 || direction > 3) return;
  entry.x += kDirDx[direction] * step;
  entry.y += kDirDy[direction] * step;
}

void RandomWalkStep(EnemyEntry& entry) {
  // A speed that does not divide a cell into steps cannot walk whole cells.
  if (entry.speed <= 0 || entry.speed > 32) {
    entry.mode = 0;
    return;
  }
  if (entry.mode == 0) {
    entry.stepsTaken = 0;
    entry.stepsPlanned = (Random(10) + 1) * (32 / entry.speed);
    entry.facing = Random(3);
  }
  const int direction = entry.facing;
  const int wall = ProbeWalls(entry.x, entry.y, entry.speed, direction);
  const int bomb = ProbeBombs(entry.x, entry.y, entry.speed, direction, 0, kNoMovingBomb);
  if (wall != 0 || bomb != 0 || entry.stepsPlanned <= entry.stepsTaken) {
    entry.mode = 0;  // blocked or the leg is done: a new leg next update
    return;
  }
  MoveEntry(entry, direction, entry.speed);
  entry.mode = 1;
  entry.stepsTaken += 1;
  entry.state = kEnemyNormal;
}

void UpdateWanderer(int kind, int slot) {
  if (!IsEnemySlot(kind, slot)) return;
  RandomWalkStep(enemies[kind][slot]);
}

void UpdateChaser(int slot) {
  if (!IsEnemySlot(kChaser, slot)) return;
  EnemyEntry& chaser = enemies[kChaser][slot];
  chaser.mode = 0;
  if (chaser.state != kEnemyNormal) return;
  const PlayerRecord* target = ChaserTarget(chaser);
  if (target == nullptr) return;  // nobody to chase: it stands
  chaser.mode = 1;
  // It flies over blocks and bombs, so nothing is probed.
  const int dx = StepToward(chaser.x, target->x);
  const int dy = StepToward(chaser.y, target->y);
  chaser.x += dx * chaser.speed;
  chaser.y += dy * chaser.speed;
  const int facing = kChaserFacing[dy + 1][dx + 1];
  if (facing >= 0) chaser.facing = facing;
}
