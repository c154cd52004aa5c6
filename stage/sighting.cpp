// The charger and the laser gunner: they wander until a player comes into
// their row or column, then stop, face him and attack along that line. The
// alert and attack phases are counted by their drawing, once per frame after
// the update.
#include "base/asset_slots.h"
#include "kit/kit.h"
#include "playfield/playfield.h"
#include "stage/enemy_rules.h"
#include "stage/stage.h"

namespace {

constexpr int kModeAlert = 2;
constexpr int kModeAttack = 3;

constexpr int kChargerRushCycle = 8;  // four rush frames, two drawn frames each
constexpr int kGunnerAttackFrames = 40;

// The alert pose shows for alertFrames drawn frames, then the attack starts.
void CountAlert(EnemyEntry& entry, int alertFrames) {
  if (entry.mode != kModeAlert) return;
  entry.animCounter += 1;
  if (entry.animCounter >= alertFrames) {
    entry.animCounter = 0;
    entry.mode = kModeAttack;
  }
}

bool CanSight(const EnemyEntry& entry) {
  return entry.mode < kModeAlert && entry.state == kEnemyNormal;
}

// Where a beam starts and its direction code for each facing.
struct BeamStart {
  int dx;
  int dy;
  int dir;
};
constexpr BeamStart kBeamStarts[4] = {
    {0, 0, 1},   // up
    {0, 32, 2},  // down
    {0, 0, 3},   // left
    {32, 0, 4},  // right
};

// A gunner that finds the enemy laser table full fires nothing.
void FireGunnerBeam(const EnemyEntry& gunner) {
  if (gunner.facing < 0 || gunner.facing > 3) return;
  const BeamStart& start = kBeamStarts[gunner.facing];
  if (FireLaser(enemyLasers, gunner.x + start.dx, gunner.y + start.dy, start.dir, 1) >= 0) {
    PlaySound(sessionSounds.laser1, kPlayBackground, 1);
  }
}

// The picture of the kind in one of its action poses, or -1.
int ActionPicture(int kind, const EnemyEntry& entry, int firstPose) {
  if (entry.variant != 1 && entry.variant != 2) return -1;
  if (entry.facing < 0 || entry.facing > 3) return -1;
  return sideImages.enemy[kind][entry.variant][firstPose + entry.facing];
}

}  // namespace

void SightPlayer(EnemyEntry& entry) {
  if (entry.killed != 0) return;
  for (const PlayerRecord& player : players) {
    if (player.presence != kInPlay) continue;
    const int cx = player.x + 16;
    const int cy = player.y + 16;
    bool sighted = false;
    if (entry.x < cx && cx < entry.x + 32 && entry.y != player.y) {
      entry.facing = entry.y > player.y ? 0 : 1;
      sighted = true;
    } else if (entry.y < cy && cy < entry.y + 32 && entry.x != player.x) {
      entry.facing = entry.x > player.x ? 2 : 3;
      sighted = true;
    }
    // Player 2 is looked at too, so with both in line he decides the facing.
    if (sighted) {
      entry.animCounter = 0;
      entry.mode = kModeAlert;
      entry.state = kEnemyInAction;
    }
  }
}

void UpdateCharger(int slot) {
  if (!IsEnemySlot(kCharger, slot)) return;
  EnemyEntry& charger = enemies[kCharger][slot];
  if (CanSight(charger)) SightPlayer(charger);
  if (charger.mode == kModeAttack) {
    // The rush goes over bombs; only a block ends it.
    const int step = 4 * charger.speed;
    if (ProbeWalls(charger.x, charger.y, step, charger.facing) != 0) {
      charger.state = kEnemyNormal;
      charger.mode = 0;
    } else {
      MoveEntry(charger, charger.facing, step);
    }
  }
  if (charger.state == kEnemyNormal) RandomWalkStep(charger);
}

void DrawChargerAction(int slot) {
  if (!IsEnemySlot(kCharger, slot)) return;
  EnemyEntry& charger = enemies[kCharger][slot];
  CountAlert(charger, kChargerAlertFrames);
  if (charger.mode == kModeAttack) {
    const int frame = charger.animCounter / 2;
    charger.animCounter += 1;
    if (charger.animCounter >= kChargerRushCycle) charger.animCounter = 0;
    DrawImageRegion(charger.x, charger.y, 32 * frame, 0, 32, 32,
                    ActionPicture(kCharger, charger, kT3RushUp), 1, 0);
  } else if (charger.mode == kModeAlert) {
    DrawImageRegion(charger.x, charger.y, 0, 0, 32, 32,
                    ActionPicture(kCharger, charger, kT3BraceUp), 1, 0);
    if (charger.variant == 1 || charger.variant == 2) {
      DrawImage(charger.x, charger.y - 32, sideImages.enemy[kCharger][charger.variant][kT3Alert],
                1);
    }
  }
}

void UpdateLaserGunner(int slot) {
  if (!IsEnemySlot(kLaserGunner, slot)) return;
  EnemyEntry& gunner = enemies[kLaserGunner][slot];
  if (CanSight(gunner)) SightPlayer(gunner);
  // The first update after the alert is the only one that sees count 1.
  if (gunner.mode == kModeAttack && gunner.animCounter == 1) FireGunnerBeam(gunner);
  if (gunner.state == kEnemyNormal) RandomWalkStep(gunner);
}

void DrawGunnerAction(int slot) {
  if (!IsEnemySlot(kLaserGunner, slot)) return;
  EnemyEntry& gunner = enemies[kLaserGunner][slot];
  CountAlert(gunner, kGunnerAlertFrames);
  if (gunner.mode == kModeAttack) {
    gunner.animCounter += 1;
    if (gunner.animCounter >= kGunnerAttackFrames) {
      // Back to the walk: the old leg goes on in the new facing.
      gunner.animCounter = 0;
      gunner.state = kEnemyNormal;
      gunner.mode = 1;
    }
  }
  DrawImageRegion(gunner.x, gunner.y, 0, 0, 32, 32, ActionPicture(kLaserGunner, gunner, kT4AimUp),
                  1, 0);
}
