// Lasers: their half-second timer, what they hit and how the beams are drawn.
#include <cstring>

#include "base/asset_slots.h"
#include "kit/kit.h"
#include "playfield/playfield.h"

namespace {

// Frame 1 covers the first 100 ms, and frame rises by one every 100 ms after.
constexpr int kLaserFrameMs = 100;
constexpr int kBeamLengthVertical = 480;
constexpr int kBeamLengthHorizontal = 640;

// 1 up, 2 down, 3 left, 4 right, as BeamOf lays the beams out.
bool ValidDir(int dir) { return dir >= 1 && dir <= 4; }

// The beam as an open rectangle left < X < right, top < Y < bottom.
struct Beam {
  int left, right, top, bottom;
};

// Dir 4 and any other value fall to the rightward beam; callers check Active first.
Beam BeamOf(const LaserSlot& laser) {
  const int x = laser.x;
  const int y = laser.y;
  switch (laser.dir) {
    case 1:
      return {x, x + 32, y - kBeamLengthVertical, y};
    case 2:
      return {x, x + 32, y, y + kBeamLengthVertical};
    case 3:
      return {x - kBeamLengthHorizontal, x, y, y + 32};
    default:
      return {x, x + kBeamLengthHorizontal, y, y + 32};
  }
}

bool Active(const LaserSlot& laser) {
  // frame stays 0 until UpdateLasers has run once after firing, so a laser fired this frame hits
  // nothing yet.
  return laser.owner != 0 && laser.frame > 0 && ValidDir(laser.dir);
}

bool BoxInBeam(const Beam& beam, int ox, int oy) {
  // Strict bounds: against a beam edge at 100, a box at x 69 misses and one at x 70 is hit.
  return ox + 31 > beam.left && ox < beam.right && oy + 31 > beam.top && oy < beam.bottom;
}

// Pictures by dir 1..4. The sheets are drawn for the opposite way along
// the vertical, so an upward beam takes the "down" picture.
void DrawLaserTable(const LaserSlot table[], const int pictures[4]) {
  for (int slot = 0; slot < kLaserSlots; ++slot) {
    const LaserSlot& laser = table[slot];
    LaserQuad quad;
    // Slots with a bad direction are skipped because LaserQuadCorners refuses them.
    if (laser.owner == 0 || !LaserQuadCorners(laser, &quad)) continue;
    DrawImageQuad(quad.x[0], quad.y[0], quad.x[1], quad.y[1], quad.x[2], quad.y[2], quad.x[3],
                  quad.y[3], pictures[laser.dir - 1], 1);
  }
}

}  // namespace

// Takes the first slot with no owner and zeroes it, so startTime is 0 until UpdateLasers stamps
// it; returns -1 when every slot is taken. An owner of 0 would leave the slot looking free.
int FireLaser(LaserSlot table[], int x, int y, int dir, int owner) {
  for (int slot = 0; slot < kLaserSlots; ++slot) {
    if (table[slot].owner != 0) continue;
    LaserSlot& laser = table[slot];
    std::memset(&laser, 0, sizeof laser);
    laser.x = x;
    laser.y = y;
    laser.dir = dir;
    laser.owner = owner;
    return slot;
  }
  return -1;
}

void UpdateLasers(LaserSlot table[]) {
  const int now = Millis();
  for (int slot = 0; slot < kLaserSlots; ++slot) {
    LaserSlot& laser = table[slot];
    if (laser.owner != 0 && laser.startTime == 0) laser.startTime = now;
    if (laser.startTime == 0) continue;
    const int age = now - laser.startTime;
    // An expired laser is zeroed, which frees its slot.
    if (age >= kLaserMillis) {
      std::memset(&laser, 0, sizeof laser);
    } else {
      // Age 250 ms gives frame 3.
      laser.frame = 1 + age / kLaserFrameMs;
    }
  }
}

bool LaserQuadCorners(const LaserSlot& laser, LaserQuad* quad) {
  if (!ValidDir(laser.dir)) return false;
  // The band is centred 15.5 px from the origin's edge; it narrows by 120 px
  // a frame and in the last frame its sides cross over.
  const int w = 60 * laser.frame;
  const bool vertical = laser.dir <= 2;
  const int acrossOrigin = vertical ? laser.x : laser.y;
  const int near = acrossOrigin + w - 252;
  const int far = acrossOrigin + 283 - w;
  int start;
  int end;
  switch (laser.dir) {
    // start and end are inclusive, so each beam covers exactly 480 or 640 pixels.
    case 1:
      start = laser.y - kBeamLengthVertical;
      end = laser.y - 1;
      break;
    case 2:
      start = laser.y;
      end = laser.y + kBeamLengthVertical - 1;
      break;
    case 3:
      start = laser.x - kBeamLengthHorizontal;
      end = laser.x - 1;
      break;
    default:
      start = laser.x;
      end = laser.x + kBeamLengthHorizontal - 1;
      break;
  }
  // Corners: top-left, top-right, bottom-right, bottom-left.
  if (vertical) {
    *quad = {{near, far, far, near}, {start, start, end, end}};
  } else {
    *quad = {{start, end, end, start}, {near, near, far, far}};
  }
  return true;
}

// Only player lasers set off bombs, and each bomb is credited to the laser's owner.
void LasersIgniteBombs() {
  const int now = Millis();
  for (const LaserSlot& laser : playerLasers) {
    if (!Active(laser)) continue;
    const Beam beam = BeamOf(laser);
    for (BombSlot& bomb : bombs) {
      if (CanBeSetOff(bomb) && BoxInBeam(beam, bomb.x, bomb.y)) SetOffBomb(bomb, laser.owner, now);
    }
  }
}

void EnemyLasersHitPlayers() {
  for (const LaserSlot& laser : enemyLasers) {
    if (!Active(laser)) continue;
    const Beam beam = BeamOf(laser);
    for (int i = 0; i < kPlayerCount; ++i) {
      const PlayerRecord& player = players[i];
      if (player.presence != kInPlay || player.state == kPlayerDying || player.invincible != 0)
        continue;
      // A player at x or y 0 is skipped.
      if (player.x == 0 || player.y == 0) continue;
      if (BoxInBeam(beam, player.x, player.y)) KillPlayer(i + 1);
    }
  }
}

void DrawPlayerLasers() {
  // Only the vertical pair is swapped; left and right take their own pictures.
  const int pictures[4] = {sysImages.laser_d, sysImages.laser_u, sysImages.laser_l,
                           sysImages.laser_r};
  DrawLaserTable(playerLasers, pictures);
}

void DrawEnemyLasers() {
  // Gunners of both variants fire the first variant's beam.
  const int* gunner = sideImages.enemy[4][1];
  const int pictures[4] = {gunner[kT4BeamDown], gunner[kT4BeamUp], gunner[kT4BeamLeft],
                           gunner[kT4BeamRight]};
  DrawLaserTable(enemyLasers, pictures);
}
