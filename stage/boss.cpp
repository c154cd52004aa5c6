// The boss: a walker that winds up and throws a large shot at a player in one
// of its eight zones, and, for as long as it lives, rains meat on the arena.
#include "base/asset_slots.h"
#include "kit/kit.h"
#include "playfield/playfield.h"
#include "stage/enemy_rules.h"
#include "stage/stage.h"

namespace {

constexpr int kShotSize = 96;
constexpr int kShotSpeed = 10;

// Zones around the boss at (bx, by), bounds strict, relative to bx and by;
// the first zone holding the player's centre is taken.
struct AttackZone {
  int left, right;  // cx range
  int top, bottom;  // cy range
  int dx, dy;       // shot step per frame
  int shotPicture;
  int windUpPose;
};

constexpr AttackZone kAttackZones[8] = {
    {-16, 48, -104, 16, 0, -kShotSpeed, kB1ShotUp, kB1WindUpUp},                 // 1 above
    {-16, 48, 16, 136, 0, kShotSpeed, kB1ShotDown, kB1WindUpDown},               // 2 below
    {-144, 16, -16, 48, -kShotSpeed, 0, kB1ShotLeft, kB1WindUpLeft},             // 3 left
    {16, 176, -16, 48, kShotSpeed, 0, kB1ShotRight, kB1WindUpRight},             // 4 right
    {-144, 16, -104, 16, -kShotSpeed, -kShotSpeed, kB1ShotLeft, kB1WindUpLeft},  // 5 above left
    {16, 176, -104, 16, kShotSpeed, -kShotSpeed, kB1ShotRight, kB1WindUpRight},  // 6 above right
    {-144, 16, 16, 136, -kShotSpeed, kShotSpeed, kB1ShotLeft, kB1WindUpLeft},    // 7 below left
    {16, 176, 16, 136, kShotSpeed, kShotSpeed, kB1ShotRight, kB1WindUpRight},    // 8 below right
};

const AttackZone* ZoneOf(int attackDir) {
  if (attackDir < 1 || attackDir > 8) return nullptr;
  return &kAttackZones[attackDir - 1];
}

// Meat falls 16 px a frame from 640 px above its landing spot, then lies
// there crushing for 59 frames.
constexpr int kMeatFallSpeed = 16;
constexpr int kMeatFallHeight = 640;
constexpr int kMeatGoneAt = 60;
constexpr int kMeatIdleY = -200;
constexpr int kMeatDrawnAbove = 96;

void StartAttack(EnemyEntry& boss, int zone) {
  boss.attackDir = zone;
  boss.shotX = boss.x - 32;  // the shot's box centred on the boss
  boss.shotY = boss.y - 32;
  boss.shotActive = 1;
  boss.attackStart = Millis();
  boss.state = kEnemyInAction;
  PlaySound(sessionSounds.b1_a, kPlayBackground, 1);
}

void DrawBossBody(const EnemyEntry& boss, int frame) {
  if (boss.variant != 1) return;
  const AttackZone* zone = ZoneOf(boss.attackDir);
  if (boss.state != kEnemyNormal && zone != nullptr) {
    DrawImage(boss.x, boss.y, sideImages.boss[zone->windUpPose], 1);
  } else if (boss.facing >= 0 && boss.facing <= 3) {
    DrawImageRegion(boss.x, boss.y, 32 * frame, 0, 32, 32, sideImages.boss[kB1WalkUp + boss.facing],
                    1, 0);
  }
}

}  // namespace

int BossAttackZone(int bossX, int bossY, int cx, int cy) {
  for (int dir = 1; dir <= 8; ++dir) {
    const AttackZone& zone = kAttackZones[dir - 1];
    if (bossX + zone.left < cx && cx < bossX + zone.right && bossY + zone.top < cy &&
        cy < bossY + zone.bottom) {
      return dir;
    }
  }
  return 0;
}

bool BossShotStep(int zone, int* dx, int* dy) {
  const AttackZone* attack = ZoneOf(zone);
  if (attack == nullptr) return false;
  *dx = attack->dx;
  *dy = attack->dy;
  return true;
}

void UpdateBoss(int slot) {
  if (!IsEnemySlot(kBoss, slot)) return;
  EnemyEntry& boss = enemies[kBoss][slot];
  // Trigger. Player 2 is tested even after player 1 triggered, so his zone wins.
  if (boss.attackStart == 0) {
    for (const PlayerRecord& player : players) {
      if (player.presence != kInPlay || player.state == kPlayerDying) continue;
      const int zone = BossAttackZone(boss.x, boss.y, player.x + 16, player.y + 16);
      if (zone != 0) StartAttack(boss, zone);
    }
  }
  // Flight: the shot kills only while it flies, through blocks and bombs.
  const AttackZone* zone = ZoneOf(boss.attackDir);
  if (zone != nullptr && boss.shotActive == 1 && boss.shotLaunched == 1) {
    boss.shotX += zone->dx;
    boss.shotY += zone->dy;
    KillPlayersInBox(boss.shotX, boss.shotY, kShotSize, kShotSize);
  }
  // Attack clock: wind-up, then flight, then a new attack may start.
  if (boss.attackStart != 0) {
    const int elapsed = Millis() - boss.attackStart;
    if (elapsed >= kBossAttackMillis) {
      boss.attackStart = 0;
      boss.attackDir = 0;
      boss.shotActive = 0;
      boss.shotLaunched = 0;
    } else if (elapsed >= kBossWindUpMillis) {
      boss.shotLaunched = 1;
      boss.state = kEnemyNormal;
    }
  }
  if (boss.state == kEnemyNormal) RandomWalkStep(boss);
}

void DrawBoss(int slot) {
  if (!IsEnemySlot(kBoss, slot)) return;
  EnemyEntry& boss = enemies[kBoss][slot];
  const int frame = AdvanceWalkFrame(boss);
  if (const AttackZone* zone = ZoneOf(boss.attackDir)) {
    DrawImage(boss.shotX, boss.shotY, sideImages.boss[zone->shotPicture], 1);
  }
  // The body flickers in the frames in which blasts hit it.
  bool showBody = true;
  if (boss.hurt != 0) {
    showBody = boss.flashBlink == 0;
    boss.flashBlink = showBody ? 1 : 0;
  }
  if (showBody) DrawBossBody(boss, frame);
  for (const MeatDrop& meat : meatDrops) {
    DrawImage(meat.x, meat.y - kMeatDrawnAbove, sideImages.boss[kB1Meat], 1);
  }
  boss.hurt = 0;
}

void ResetFallingMeat() {
  for (MeatDrop& meat : meatDrops) meat = MeatDrop{0, kMeatIdleY, 0, 0, 0, 1};
}

void UpdateFallingMeat() {
  // Arm: each idle record starts a fall with a chance of 1 in 51 per frame.
  for (MeatDrop& meat : meatDrops) {
    if (meat.idle == 0 || Random(50) != 0) continue;
    meat.landX = Random(512) + 32;
    meat.landedFrames = 0;
    meat.idle = 0;
    meat.landY = Random(384) + 64;
    meat.x = meat.landX;
    meat.y = meat.landY - kMeatFallHeight;
  }
  // Fall, land, lie, vanish.
  for (MeatDrop& meat : meatDrops) {
    if (meat.landedFrames == 0) {
      if (meat.y < meat.landY) {
        meat.y += kMeatFallSpeed;
      } else {
        meat.landedFrames = 1;
      }
    } else {
      meat.landedFrames += 1;
      if (meat.landedFrames >= kMeatGoneAt) {
        meat.idle = 1;
        meat.landY = kMeatIdleY;
        meat.y = kMeatIdleY;
      }
    }
  }
  for (const MeatDrop& meat : meatDrops) {
    if (meat.landedFrames != 0) KillPlayersInBox(meat.landX, meat.landY, 64, 32);
  }
  for (const MeatDrop& meat : meatDrops) {
    if (meat.idle == 0) DrawImage(meat.landX, meat.landY, sideImages.boss[kB1MeatShadow], 1);
  }
}
