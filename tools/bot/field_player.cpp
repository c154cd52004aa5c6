// One bot player's choices on the playfield.
#include "tools/bot/field_player.h"

#include <algorithm>
#include <cstdlib>
#include <queue>

#include "playfield/playfield.h"
#include "playfield/stage_map.h"
#include "stage/stage.h"
#include "tools/bot/hazards.h"

namespace {

constexpr int kSearchDepth = 24;
constexpr int kMaxOwnBombs = 3;
constexpr int kKickNearest = 3;  // cells between the bomb and a target, at least
constexpr int kKickFarthest = 12;

int Opposite(int dir) { return dir ^ 1; }
int Centre(int cell) { return cell * kCellSize + 16; }

// The cell is open to walk into (at the start, the player may stand on a bomb).
bool Open(int column, int row) { return !BlockAt(column, row) && !BombAt(column, row); }

// Walking one cell from (c, r) in dir, starting at frame t, stays clear of
// everything foreseen.
bool StepIsSafe(const Hazards& hazards, int c, int r, int dir, int t) {
  for (int f = 2; f <= kStepFrames; f += 2) {
    const int cx = Centre(c) + kDirDx[dir] * 4 * f;
    const int cy = Centre(r) + kDirDy[dir] * 4 * f;
    if (hazards.Deadly(cx, cy, t + f)) return false;
  }
  return true;
}

struct Route {
  int firstDir = -1;
  int column = 0;
  int row = 0;
  int steps = 0;
};

// Breadth-first over the cells, timed at one cell per 8 frames: the nearest
// cell that satisfies goal(column, row, arrival frame), reached by safe steps.
template <typename Goal>
bool FindRoute(const Hazards& hazards, int c0, int r0, Goal goal, Route* route) {
  bool seen[kMapRows][kMapCols] = {};
  struct Node {
    int c, r, steps, first;
  };
  std::queue<Node> open;
  open.push({c0, r0, 0, -1});
  seen[r0][c0] = true;
  while (!open.empty()) {
    const Node node = open.front();
    open.pop();
    if (node.steps > 0 && goal(node.c, node.r, node.steps * kStepFrames)) {
      *route = {node.first, node.c, node.r, node.steps};
      return true;
    }
    if (node.steps >= kSearchDepth) continue;
    for (int dir = 0; dir < 4; ++dir) {
      const int c = node.c + kDirDx[dir];
      const int r = node.r + kDirDy[dir];
      if (c < 0 || r < 0 || c >= kMapCols || r >= kMapRows || seen[r][c] || !Open(c, r)) continue;
      if (!StepIsSafe(hazards, node.c, node.r, dir, node.steps * kStepFrames)) continue;
      seen[r][c] = true;
      open.push({c, r, node.steps + 1, node.first < 0 ? dir : node.first});
    }
  }
  return false;
}

// Enemies a bomb laid on the cell would reach now; the boss counts more.
int BlastValue(int c, int r) {
  int value = 0;
  for (int kind = 1; kind <= kEnemyKinds; ++kind) {
    for (const EnemyEntry& enemy : enemies[kind]) {
      if (enemy.alive == 0 || enemy.killed != 0 || enemy.state == kEnemyDying) continue;
      if (BoxInBlast(c * kCellSize, r * kCellSize, enemy.x, enemy.y))
        value += kind == kBoss ? 3 : 1;
    }
  }
  return value;
}

int OwnBombs(int n) {
  int count = 0;
  for (const BombSlot& bomb : bombs) count += bomb.owner == n && bomb.exploding == 0;
  return count;
}

bool HasEnemies() {
  for (int kind = 1; kind <= kEnemyKinds; ++kind)
    for (const EnemyEntry& enemy : enemies[kind])
      if (enemy.alive != 0 && enemy.state != kEnemyDying) return true;
  return false;
}

// Cells from (c, r) to the first enemy in dir along open floor, 0 for none.
int EnemyInLine(int c, int r, int dir) {
  for (int k = 1; k <= kKickFarthest; ++k) {
    const int cc = c + kDirDx[dir] * k;
    const int rr = r + kDirDy[dir] * k;
    if (BlockAt(cc, rr) || BombAt(cc, rr)) return 0;
    for (int kind = 1; kind <= kEnemyKinds; ++kind) {
      for (const EnemyEntry& enemy : enemies[kind]) {
        if (enemy.alive == 0 || enemy.killed != 0 || enemy.state == kEnemyDying) continue;
        if (std::abs(enemy.x - cc * kCellSize) < 24 && std::abs(enemy.y - rr * kCellSize) < 24)
          return k;
      }
    }
  }
  return 0;
}

// The way to the nearest cell while between two: towards the nearer one.
int DirectionOntoCell(const PlayerRecord& me) {
  if (me.x % kCellSize != 0) return me.x % kCellSize < 16 ? 2 : 3;
  return me.y % kCellSize < 16 ? 0 : 1;
}

bool Refuge(const Hazards& hazards, int c, int r, int t) {
  return hazards.SafeToStay(Centre(c), Centre(r), t);
}

// Out of a cell that will not stay safe: the first step of a way to safety or,
// with no sure way out, the first step that is not deadly right away; -1 for
// none.
int EscapeDirection(const Hazards& hazards, int c, int r) {
  auto refuge = [&hazards](int cc, int rr, int t) { return Refuge(hazards, cc, rr, t); };
  Route route;
  if (FindRoute(hazards, c, r, refuge, &route)) return route.firstDir;
  for (int dir = 0; dir < 4; ++dir) {
    if (Open(c + kDirDx[dir], r + kDirDy[dir]) && StepIsSafe(hazards, c, r, dir, 0)) return dir;
  }
  return -1;
}

// A bomb laid here would reach an enemy, and its own blast leaves a way out
// in well under half the fuse.
bool BombLeavesAWayOut(const Hazards& hazards, const PlayerRecord& me, int c, int r) {
  if (BlastValue(c, r) <= 0) return false;
  Hazards withBomb = hazards;
  withBomb.AddBomb(me.x, me.y);
  auto escape = [&withBomb](int cc, int rr, int t) { return Refuge(withBomb, cc, rr, t); };
  Route route;
  return FindRoute(withBomb, c, r, escape, &route) && route.steps * kStepFrames < kFuseFrames / 2;
}

// Towards the nearest safe cell where a bomb would reach an enemy or a kick
// would line up; -1 with no enemy left or no way there.
int HuntDirection(const Hazards& hazards, int c, int r) {
  if (!HasEnemies()) return -1;
  auto target = [&hazards](int cc, int rr, int t) {
    if (!Refuge(hazards, cc, rr, t)) return false;
    if (BlastValue(cc, rr) > 0) return true;
    for (int dir = 0; dir < 4; ++dir)
      if (EnemyInLine(cc, rr, dir) >= kKickNearest) return true;
    return false;
  };
  Route route;
  return FindRoute(hazards, c, r, target, &route) ? route.firstDir : -1;
}

}  // namespace

void FieldPlayer::Forget() {
  moveDir_ = -1;
  kickStep_ = 0;
}

bool FieldPlayer::StartKickIfLined(int c, int r) {
  if (bombHeld_ || OwnBombs(n_) >= kMaxOwnBombs) return false;
  for (int dir = 0; dir < 4; ++dir) {
    const int distance = EnemyInLine(c, r, dir);
    if (distance < kKickNearest) continue;
    const int back = Opposite(dir);
    if (!Open(c + kDirDx[back], r + kDirDy[back])) continue;
    kickStep_ = 1;
    kickDir_ = dir;
    kickFrames_ = 0;
    return true;
  }
  return false;
}

// Lay (step 1), step back one cell (2), face the bomb (3), press (4) and
// release (5): the bomb slides along the line and bursts at what it meets.
PlayerIntent FieldPlayer::ContinueKick() {
  const PlayerRecord& me = players[n_ - 1];
  PlayerIntent intent;
  ++kickFrames_;
  switch (kickStep_) {
    case 1:
      intent.bomb = true;
      kickStep_ = 2;
      kickFrames_ = 0;
      return intent;
    case 2:
      if (kickFrames_ == 1 && !BombAt(me.x / kCellSize, me.y / kCellSize)) break;
      if (kickFrames_ > 1 && me.x % kCellSize == 0 && me.y % kCellSize == 0) {
        kickStep_ = 3;
        intent.direction = kickDir_;
        return intent;
      }
      if (kickFrames_ > 12) break;
      intent.direction = Opposite(kickDir_);
      return intent;
    case 3:
      kickStep_ = 4;
      intent.bomb = true;
      return intent;
    case 4:
      kickStep_ = 0;
      return intent;  // the release kicks
    default:
      break;
  }
  kickStep_ = 0;
  return intent;
}

PlayerIntent FieldPlayer::Decide() {
  const PlayerRecord& me = players[n_ - 1];
  PlayerIntent intent;
  if (me.presence != kInPlay) {
    Forget();
    bombHeld_ = false;
    return intent;
  }
  if (throwLivesAway) {
    intent.bomb = !bombHeld_;
    bombHeld_ = intent.bomb;
    return intent;
  }
  if (kickStep_ != 0) {
    intent = ContinueKick();
    bombHeld_ = intent.bomb;
    return intent;
  }
  if (me.x % kCellSize != 0 || me.y % kCellSize != 0) {
    if (moveDir_ < 0) moveDir_ = DirectionOntoCell(me);
    intent.direction = moveDir_;
    bombHeld_ = false;
    return intent;
  }
  moveDir_ = -1;
  const int c = me.x / kCellSize;
  const int r = me.y / kCellSize;
  const Hazards hazards = Hazards::Foresee();
  if (!hazards.SafeToStay(Centre(c), Centre(r), 0)) {
    moveDir_ = EscapeDirection(hazards, c, r);
    intent.direction = moveDir_;
    bombHeld_ = false;
    return intent;
  }
  if (!bombHeld_ && OwnBombs(n_) < kMaxOwnBombs && BombLeavesAWayOut(hazards, me, c, r)) {
    intent.bomb = true;
    bombHeld_ = true;
    return intent;
  }
  if (StartKickIfLined(c, r)) {
    intent = ContinueKick();
    bombHeld_ = intent.bomb;
    return intent;
  }
  bombHeld_ = false;
  intent.direction = HuntDirection(hazards, c, r);
  moveDir_ = intent.direction;
  return intent;
}
