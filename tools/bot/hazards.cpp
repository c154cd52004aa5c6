// What can kill a player in the frames ahead, as the bot foresees it.
#include "tools/bot/hazards.h"

#include <algorithm>
#include <cstdlib>

#include "base/block_codes.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "playfield/playfield.h"
#include "playfield/stage_map.h"
#include "stage/stage.h"

namespace {

// Frames from the start of one blast to the start of a bomb it sets off; SettleChains moves a
// reached bomb's start to this many frames after its source.
constexpr int kChainFrames = kBlastFrameMillis / kFramePeriodMillis + 1;
// How many frames ahead a body's path is traced: positions for frames 0 to 40, so 41 entries, and
// also the longest stretch a boss shot is followed after launch.
constexpr int kTrackFrames = 40;
// Pixels added on every side of a blast's area in InBlastArea.
constexpr int kBlastMargin = 3;
// Pixels beyond the 16-pixel half box that a player centre must keep from a body's centre.
constexpr int kBodyMargin = 10;
// Cap both on the doubt that grows around a body and on the room FillRoom measures in each
// direction.
constexpr int kDoubtLimit = 40;
constexpr int kBossWindUpFrames = kBossWindUpMillis / kFramePeriodMillis;
constexpr int kLaserFrames = kLaserMillis / kFramePeriodMillis + 1;
// Frames the landing spot of meat stays deadly once it has landed, as AddMeat counts them.
constexpr int kMeatCrushFrames = 59;

// Whole frames, rounded down, until a time in milliseconds from now; a time already past gives 0.
int FramesUntil(int millisFromNow) { return std::max(0, millisFromNow / kFramePeriodMillis); }

// A 32 x 32 box at (x, y) overlaps a block.
bool BoxOnBlock(int x, int y) {
  // The box spans the cells from its top-left pixel to pixel 31. Division truncates toward zero,
  // so a box reaching past the top or left edge would otherwise land in row or column 0. The x < 0
  // || y < 0 test makes it count as blocked instead; the right and bottom edges are caught by
  // BlockAt.
  for (int row = y / kCellSize; row <= (y + 31) / kCellSize; ++row)
    for (int column = x / kCellSize; column <= (x + 31) / kCellSize; ++column)
      if (x < 0 || y < 0 || BlockAt(column, row)) return true;
  return false;
}

// The bomb's own blast window, before chains.
void BombWindow(const BombSlot& bomb, int now, int* from, int* to) {
  // A bomb already bursting or lit blasts from now. Its end comes from blastStart plus the blast
  // time, with +1 to take in the last frame, or is a full kBlastFrames while blastStart is still
  // 0.
  if (bomb.exploding != 0 || bomb.ignite != 0) {
    *from = 0;
    *to =
        bomb.blastStart != 0 ? FramesUntil(bomb.blastStart + kBlastMillis - now) + 1 : kBlastFrames;
    return;
  }
  *from = bomb.fuseStart != 0 ? FramesUntil(bomb.fuseStart + kFuseMillis - now) : kFuseFrames;
  *to = *from + kBlastFrames;
}

// A kicked bomb slides 16 px a frame and bursts where a block stops it.
void KickedStop(const BombSlot& bomb, int* x, int* y, int* frames) {
  // kickDir counts from 1, and 0 means not kicked: Foresee calls this only when it is nonzero.
  const int dir = bomb.kickDir - 1;
  *x = bomb.x;
  *y = bomb.y;
  *frames = 0;
  // Each step tests the next 16-pixel position and moves only if it is clear, for at most 40
  // steps. frames ends as the count of steps, which Foresee uses as the latest frame the bomb can
  // burst.
  while (*frames < 40 && !BoxOnBlock(*x + 16 * kDirDx[dir], *y + 16 * kDirDy[dir])) {
    *x += 16 * kDirDx[dir];
    *y += 16 * kDirDy[dir];
    ++*frames;
  }
}

// Chains: a bomb inside a blast goes off about 200 ms after it.
void SettleChains(std::vector<Hazards::Blast>* blasts) {
  // The pass repeats until nothing moves, because a bomb pulled earlier can in turn pull others.
  // Every change lowers some from value and none ever rises, so the loop ends.
  for (bool changed = true; changed;) {
    changed = false;
    // source refers into the same vector that is changed below; nothing is added or removed, so
    // the reference stays valid.
    for (const Hazards::Blast& source : *blasts) {
      for (size_t i = 0; i < blasts->size(); ++i) {
        Hazards::Blast& bomb = (*blasts)[i];
        // Bombs that already go off no later than the chain time are left as they are; this also
        // skips the source itself.
        if (bomb.from <= source.from + kChainFrames) continue;
        if (!BoxInBlast(source.bx, source.by, bomb.bx, bomb.by)) continue;
        // The bomb moves earlier and keeps the full blast length.
        bomb.from = source.from + kChainFrames;
        bomb.to = bomb.from + kBlastFrames;
        changed = true;
      }
    }
  }
}

// How far, up to the doubt limit, a box at (x, y) could move each way.
void FillRoom(Hazards::Body* body) {
  // Room is measured from the last traced position, which is where the doubt starts to grow.
  const int x = body->x.back();
  const int y = body->y.back();
  for (int dir = 0; dir < 4; ++dir) {
    int room = 0;
    // The box is probed in 4-pixel steps and stops at the first blocked one. If 4 px is clear but
    // 8 px is blocked, room is 4.
    while (room < kDoubtLimit &&
           !BoxOnBlock(x + (room + 4) * kDirDx[dir], y + (room + 4) * kDirDy[dir]))
      room += 4;
    body->room[dir] = room;
  }
}

// The walk of a random walker along its current leg, stopped by blocks.
Hazards::Body WalkerBody(const EnemyEntry& enemy, int standFrames) {
  // Fields in order: x, y, leaveFrame, speed, room.
  Hazards::Body body{{}, {}, 0, enemy.speed, {}};
  int x = enemy.x;
  int y = enemy.y;
  // Only in mode 1 does the walker have steps left on its leg. Otherwise left is 0, and the body
  // stays put from the first frame after standing.
  int left = enemy.mode == 1 ? enemy.stepsPlanned - enemy.stepsTaken : 0;
  // Unless the walk stops sooner, the path counts as known to the end of the trace.
  body.leaveFrame = kTrackFrames;
  for (int t = 0; t <= kTrackFrames; ++t) {
    body.x.push_back(x);
    body.y.push_back(y);
    // While standing the position repeats. A standFrames of kForever keeps the body still through
    // the whole trace and leaves leaveFrame at kTrackFrames.
    if (t < standFrames) continue;
    const int nx = x + enemy.speed * kDirDx[enemy.facing & 3];
    const int ny = y + enemy.speed * kDirDy[enemy.facing & 3];
    // Once the leg is used up or a block is ahead, the position freezes, and leaveFrame becomes
    // the first such frame. Later frames test the same spot again, so the body stays frozen.
    if (left <= 0 || BoxOnBlock(nx, ny)) {
      body.leaveFrame = std::min(body.leaveFrame, t);
      continue;
    }
    x = nx;
    y = ny;
    --left;
  }
  FillRoom(&body);
  return body;
}

// A charger's rush: 16 px a frame in its facing until a block stops it.
Hazards::Body RushBody(const EnemyEntry& enemy, int standFrames) {
  // The body moves 16 px a frame while rushing, but its doubt grows at 4 px a frame once it has
  // stopped.
  Hazards::Body body{{}, {}, kTrackFrames, 4, {}};
  int x = enemy.x;
  int y = enemy.y;
  bool stopped = false;
  for (int t = 0; t <= kTrackFrames; ++t) {
    body.x.push_back(x);
    body.y.push_back(y);
    // Once stopped, the body stays at the last clear spot.
    if (t < standFrames || stopped) continue;
    const int nx = x + 16 * kDirDx[enemy.facing & 3];
    const int ny = y + 16 * kDirDy[enemy.facing & 3];
    if (BoxOnBlock(nx, ny)) {
      stopped = true;
      body.leaveFrame = t;
      continue;
    }
    x = nx;
    y = ny;
  }
  FillRoom(&body);
  return body;
}

// The band of player centres a beam fired from the enemy box at (ex, ey) in
// direction dir would hit (through blocks, across the arena).
Hazards::Zone BeamZone(int ex, int ey, int dir, int from, int to) {
  // Directions 0 to 3 are up, down, left and right. The band is 62 px across the enemy box's
  // centre line and runs from the box's centre to beyond the arena on that side.
  switch (dir) {
    case 0:
      return {ex - 15, -1000, ex + 47, ey + 16, from, to};
    case 1:
      return {ex - 15, ey + 16, ex + 47, 2000, from, to};
    case 2:
      return {-1000, ey - 15, ex + 16, ey + 47, from, to};
    default:
      return {ex + 16, ey - 15, 2000, ey + 47, from, to};
  }
}

// The lane a charger at rest would rush along once it sights a player: up to
// the first block, lost from the alert's end plus the time to get there.
void AddRushLanes(const EnemyEntry& enemy, std::vector<Hazards::Zone>* zones) {
  // In each direction the lane slides in 16-pixel steps to the last clear box; the loop ends
  // because BlockAt counts outside the arena as block. The rectangle spans the start and stop
  // boxes and is widened by 16 px on every side, since 48 is the 32-pixel box plus 16.
  for (int dir = 0; dir < 4; ++dir) {
    int x = enemy.x;
    int y = enemy.y;
    while (!BoxOnBlock(x + 16 * kDirDx[dir], y + 16 * kDirDy[dir])) {
      x += 16 * kDirDx[dir];
      y += 16 * kDirDy[dir];
    }
    const int x0 = std::min(x, enemy.x) - 16;
    const int y0 = std::min(y, enemy.y) - 16;
    const int x1 = std::max(x, enemy.x) + 48;
    const int y1 = std::max(y, enemy.y) + 48;
    zones->push_back({x0, y0, x1, y1, kChargerAlertFrames, kForever});
  }
}

void AddEnemyLaser(const LaserSlot& laser, int now, std::vector<Hazards::Zone>* zones) {
  // The laser is deadly from now until its time runs out, or for a full kLaserFrames while
  // startTime is still 0.
  const int to =
      laser.startTime != 0 ? FramesUntil(laser.startTime + kLaserMillis - now) + 1 : kLaserFrames;
  const int x = laser.x;
  const int y = laser.y;
  // Here dir counts from 1 (up, down, left, right), unlike BeamZone. The beam reaches 480 px
  // vertically or 640 px horizontally, and any other value adds nothing.
  switch (laser.dir) {
    case 1:
      zones->push_back({x - 15, y - 480 - 15, x + 47, y + 15, 0, to});
      break;
    case 2:
      zones->push_back({x - 15, y - 15, x + 47, y + 495, 0, to});
      break;
    case 3:
      zones->push_back({x - 655, y - 15, x + 15, y + 47, 0, to});
      break;
    case 4:
      zones->push_back({x - 15, y - 15, x + 655, y + 47, 0, to});
      break;
    default:
      break;
  }
}

// The boss shot: lying over the boss during the wind-up, then flying one step a frame.
void AddBossShot(const EnemyEntry& boss, int now, std::vector<Hazards::Zone>* zones) {
  int dx = 0;
  int dy = 0;
  // BossShotStep supplies the shot's step per frame; when it answers false, no shot is added.
  if (!BossShotStep(boss.attackDir, &dx, &dy)) return;
  // An unlaunched shot sets off when the wind-up ends, and the attack's end bounds how long it is
  // followed.
  const int launch =
      boss.shotLaunched ? 0 : FramesUntil(boss.attackStart + kBossWindUpMillis - now) + 1;
  const int end = FramesUntil(boss.attackStart + kBossAttackMillis - now) + 1;
  // A zone is placed every second frame, each live from 3 frames before to 3 after its frame, so
  // together they cover every frame. With launch 5, zones sit at 5, 7, 9 and so on, and the first
  // is live over frames 2 to 8.
  for (int t = launch; t <= std::min(end, launch + kTrackFrames); t += 2) {
    const int x = boss.shotX + (t - launch) * dx;
    const int y = boss.shotY + (t - launch) * dy;
    zones->push_back({x - 6, y - 6, x + 102, y + 102, std::max(0, t - 3), t + 3});
  }
}

// Where a resting boss would throw if a player stood there: the eight sweeps
// through its box, lost once a wind-up could have ended.
void AddBossSweeps(const EnemyEntry& boss, std::vector<Hazards::Zone>* zones) {
  // With no attack begun, the boss counts as deadly from 4 frames before a wind-up could end;
  // during an attack, from now.
  const int from = boss.attackStart == 0 ? kBossWindUpFrames - 4 : 0;
  // A tall band and a wide band through the boss, then four 40-pixel steps along each diagonal,
  // each a 112-pixel square around the point.
  zones->push_back({boss.x - 48, boss.y - 180, boss.x + 80, boss.y + 212, from, kForever});
  zones->push_back({boss.x - 200, boss.y - 48, boss.x + 232, boss.y + 80, from, kForever});
  for (int step = 1; step <= 4; ++step) {
    for (int sx : {-1, 1}) {
      for (int sy : {-1, 1}) {
        const int cx = boss.x + 16 + sx * 40 * step;
        const int cy = boss.y + 16 + sy * 40 * step;
        zones->push_back({cx - 56, cy - 56, cx + 56, cy + 56, from, kForever});
      }
    }
  }
}

void AddMeat(const MeatDrop& meat, std::vector<Hazards::Zone>* zones) {
  // Idle meat adds nothing.
  if (meat.idle != 0) return;
  // Frames to fall to landY at 16 px a frame, rounded up: 40 px above gives (40+15)/16 = 3. Once
  // the meat has landed this is 0.
  const int land = meat.landedFrames == 0 ? std::max(0, (meat.landY - meat.y + 15) / 16) : 0;
  // The crush counts down from landing; frames already spent on the ground beyond the first come
  // off the end.
  const int end = land + kMeatCrushFrames - std::max(0, meat.landedFrames - 1);
  zones->push_back({meat.landX - 4, meat.landY - 4, meat.landX + 68, meat.landY + 36,
                    std::max(0, land - 3), end + 1});
}

bool Inside(const Hazards::Zone& zone, int cx, int cy) {
  // The bounds are strict, so a centre exactly on an edge is outside.
  return zone.x0 < cx && cx < zone.x1 && zone.y0 < cy && cy < zone.y1;
}

bool InBlastArea(const Hazards::Blast& blast, int cx, int cy) {
  // With the margin of 3, the centre's x must lie strictly between bx-37 and bx+69, and likewise y
  // against by.
  return blast.bx - 34 - kBlastMargin < cx && cx < blast.bx + 66 + kBlastMargin &&
         blast.by - 34 - kBlastMargin < cy && cy < blast.by + 66 + kBlastMargin;
}

bool BodyTouches(const Hazards::Body& body, int cx, int cy, int t) {
  // Beyond the traced frames, the last position is used.
  const int i = std::min<int>(t, body.x.size() - 1);
  // Doubt grows at the body's speed for each frame past leaveFrame, up to kDoubtLimit. Speed 2 at
  // 10 frames past gives 20 px.
  const int doubt = std::min(kDoubtLimit, body.speed * std::max(0, t - body.leaveFrame));
  const int reach = 16 + kBodyMargin;
  const int dx = cx - (body.x[i] + 16);
  const int dy = cy - (body.y[i] + 16);
  // Each side widens by the doubt, but never by more than the room measured that way: room[2]
  // bounds the left side, [3] the right, [0] above and [1] below.
  return -reach - std::min(doubt, body.room[2]) < dx &&
         dx < reach + std::min(doubt, body.room[3]) &&
         -reach - std::min(doubt, body.room[0]) < dy && dy < reach + std::min(doubt, body.room[1]);
}

}  // namespace

bool BlockAt(int column, int row) {
  // Any cell outside the map counts as block.
  if (column < 0 || row < 0 || column >= kMapCols || row >= kMapRows) return true;
  const int code = stageMaps[session.stageIndex][row][column];
  return IsBlockCode(code);
}

bool BombAt(int column, int row) {
  for (const BombSlot& bomb : bombs) {
    // Owner 0 marks a free slot; bursting bombs are not counted.
    if (bomb.owner == 0 || bomb.exploding != 0) continue;
    // The bomb overlaps the cell when it lies less than a cell away from the cell's corner on both
    // axes.
    if (std::abs(bomb.x - column * kCellSize) < kCellSize &&
        std::abs(bomb.y - row * kCellSize) < kCellSize)
      return true;
  }
  return false;
}

Hazards Hazards::Foresee() {
  Hazards hazards;
  // One time reading serves every window below, so all of them count from the same now.
  const int now = Millis();
  for (const BombSlot& bomb : bombs) {
    if (bomb.owner == 0) continue;
    Blast blast{bomb.x, bomb.y, 0, 0};
    BombWindow(bomb, now, &blast.from, &blast.to);
    // A kicked bomb that is not bursting yet moves its blast to where it stops, and bursts no
    // later than its arrival there.
    if (bomb.kickDir != 0 && bomb.exploding == 0) {
      int frames = 0;
      KickedStop(bomb, &blast.bx, &blast.by, &frames);
      blast.from = std::min(blast.from, frames);
      blast.to = blast.from + kBlastFrames;
    }
    hazards.blasts.push_back(blast);
  }
  // Chains are settled once all bombs are in; enemies add no blasts.
  SettleChains(&hazards.blasts);
  for (int kind = 1; kind <= kEnemyKinds; ++kind) {
    for (const EnemyEntry& enemy : enemies[kind]) {
      if (enemy.alive == 0 || enemy.state == kEnemyDying) continue;
      if (kind == kChaser) {
        // A chaser is tracked only where it stands now, with leaveFrame 0 and speed 1. Its doubt
        // grows 1 px a frame in all four ways, up to the full limit.
        Body chaser{
            {enemy.x}, {enemy.y}, 0, 1, {kDoubtLimit, kDoubtLimit, kDoubtLimit, kDoubtLimit}};
        hazards.bodies.push_back(chaser);
      } else if (kind == kCharger && enemy.state == kEnemyInAction) {
        // A charger in mode 2 waits out the rest of its alert before rushing.
        const int stand = enemy.mode == 2 ? kChargerAlertFrames - enemy.animCounter : 0;
        hazards.bodies.push_back(RushBody(enemy, stand));
      } else if (kind == kLaserGunner && enemy.state == kEnemyInAction) {
        // A gunner in action is held still for the whole trace. In mode 2 its beam fires after the
        // rest of the alert, and the band covers from 3 frames before the shot to 2 after the
        // laser's own span.
        hazards.bodies.push_back(WalkerBody(enemy, kForever));
        if (enemy.mode == 2) {
          const int fire = kGunnerAlertFrames - enemy.animCounter + 1;
          hazards.zones.push_back(
              BeamZone(enemy.x, enemy.y, enemy.facing & 3, fire - 3, fire + kLaserFrames + 2));
        }
      } else {
        // A winding-up boss stands until a second after its attack began.
        const int stand = kind == kBoss && enemy.state == kEnemyInAction
                              ? FramesUntil(enemy.attackStart + kBossWindUpMillis - now)
                              : 0;
        // The remaining kinds, the boss among them, walk their current leg.
        hazards.bodies.push_back(WalkerBody(enemy, stand));
      }
      // Resting chargers and gunners add the lines they would attack along once they sight a
      // player.
      if (kind == kCharger && enemy.state == kEnemyNormal) AddRushLanes(enemy, &hazards.zones);
      if (kind == kLaserGunner && enemy.state == kEnemyNormal) {
        for (int dir = 0; dir < 4; ++dir)
          hazards.zones.push_back(BeamZone(enemy.x, enemy.y, dir, kGunnerAlertFrames, kForever));
      }
      if (kind == kBoss) {
        AddBossShot(enemy, now, &hazards.zones);
        AddBossSweeps(enemy, &hazards.zones);
      }
    }
  }
  for (const LaserSlot& laser : enemyLasers)
    if (laser.owner != 0) AddEnemyLaser(laser, now, &hazards.zones);
  // Meat counts only while some boss entry is alive.
  bool bossAlive = false;
  for (const EnemyEntry& boss : enemies[kBoss]) bossAlive = bossAlive || boss.alive != 0;
  if (bossAlive) {
    for (const MeatDrop& meat : meatDrops) AddMeat(meat, &hazards.zones);
  }
  return hazards;
}

void Hazards::AddBomb(int bx, int by) {
  // A bomb laid now burns its full fuse and may chain with, or be chained by, the bombs already
  // known.
  blasts.push_back({bx, by, kFuseFrames, kFuseFrames + kBlastFrames});
  SettleChains(&blasts);
}

bool Hazards::Deadly(int cx, int cy, int t) const {
  // Blasts are widened in time, from 2 frames before their window to 1 frame after.
  for (const Blast& blast : blasts)
    if (t >= blast.from - 2 && t <= blast.to + 1 && InBlastArea(blast, cx, cy)) return true;
  for (const Zone& zone : zones)
    if (t >= zone.from && t <= zone.to && Inside(zone, cx, cy)) return true;
  for (const Body& body : bodies)
    if (BodyTouches(body, cx, cy, t)) return true;
  return false;
}

bool Hazards::SafeToStay(int cx, int cy, int t) const {
  // A blast or zone that has not ended by t makes the spot unsafe, even if it starts later. Bodies
  // are sampled at t, t+4 and so on up to t+24.
  for (const Blast& blast : blasts)
    if (blast.to + 1 >= t && InBlastArea(blast, cx, cy)) return false;
  for (const Zone& zone : zones)
    if (zone.to >= t && Inside(zone, cx, cy)) return false;
  for (const Body& body : bodies)
    for (int dt = 0; dt <= 24; dt += 4)
      if (BodyTouches(body, cx, cy, t + dt)) return false;
  return true;
}
