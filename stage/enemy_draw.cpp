// Enemy pictures: the walking strips of kinds 1 to 5 and the death picture of
// every kind.
#include "base/asset_slots.h"
#include "kit/kit.h"
#include "stage/enemy_rules.h"
#include "stage/stage.h"

namespace {

constexpr int kDeathMillis = 1000;
constexpr int kStripFrames = 4;
constexpr int kWalkCycle = 9 * kStripFrames;  // each strip frame shows for 9 drawn frames

struct KindPictures {
  int firstWalkPose;  // facing 0 (up); the other facings follow in order
  int facings;
  int deathPose;
};

constexpr KindPictures kKindPictures[kEnemyKinds] = {
    {},  // no kind 0
    {kT1WalkUp, 4, kT1Dead},
    {kT2WalkUp, 4, kT2Dead},
    {kT3WalkUp, 4, kT3Dead},
    {kT4WalkUp, 4, kT4Dead},
    {kT5WalkUp, 8, kT5Dead},  // the chaser also flies diagonally
};

bool HasPictureSet(const EnemyEntry& entry) { return entry.variant == 1 || entry.variant == 2; }

// The armoured kind looks damaged once its armour is gone and flickers
// between its whole and hurt look during the protected window.
int ArmouredWalkPose(EnemyEntry& entry) {
  if (entry.hp >= 1) return kT2WalkUp;
  if (entry.hurt == 0) return kT2DamagedUp;
  const int pose = entry.armourBlink == 0 ? kT2WalkUp : kT2HurtUp;
  entry.armourBlink = entry.armourBlink == 0 ? 1 : 0;
  return pose;
}

void DrawWalkingStrip(int kind, EnemyEntry& entry) {
  if (!HasPictureSet(entry)) return;
  const KindPictures& pictures = kKindPictures[kind];
  const int frame = AdvanceWalkFrame(entry);
  const int firstPose =
      kind == kArmouredWanderer ? ArmouredWalkPose(entry) : pictures.firstWalkPose;
  if (entry.facing < 0 || entry.facing >= pictures.facings) return;
  if (frame < 0 || frame >= kStripFrames) return;
  const int strip = sideImages.enemy[kind][entry.variant][firstPose + entry.facing];
  DrawImageRegion(entry.x, entry.y, 32 * frame, 0, 32, 32, strip, 1, 0);
}

int DeathPicture(int kind, const EnemyEntry& entry) {
  if (kind == kBoss) return sideImages.boss[kB1Dead];
  if (!HasPictureSet(entry)) return -1;
  return sideImages.enemy[kind][entry.variant][kKindPictures[kind].deathPose];
}

}  // namespace

int AdvanceWalkFrame(EnemyEntry& entry) {
  const int frame = entry.animCounter / 9;
  if (entry.mode == 1) {
    entry.animCounter += 1;
    if (entry.animCounter >= kWalkCycle) entry.animCounter = 0;
  }
  return frame;
}

void DrawEnemy(int kind, int slot) {
  if (!IsEnemySlot(kind, slot)) return;
  EnemyEntry& entry = enemies[kind][slot];
  if (kind == kBoss) {
    DrawBoss(slot);
  } else if (kind == kCharger && entry.state == kEnemyInAction) {
    DrawChargerAction(slot);
  } else if (kind == kLaserGunner && entry.state == kEnemyInAction) {
    DrawGunnerAction(slot);
  } else {
    DrawWalkingStrip(kind, entry);
  }
}

void DrawEnemyDeath(int kind, int slot) {
  if (!IsEnemySlot(kind, slot)) return;
  EnemyEntry& entry = enemies[kind][slot];
  // The death sound starts with the first drawn frame of the death.
  if (entry.timer == 0) {
    PlaySound(kind == kBoss ? sessionSounds.b1_ded : sessionSounds.t1_1_ded, kPlayBackground, 1);
    entry.timer = Millis();
  }
  if (Millis() - entry.timer < kDeathMillis) {
    DrawImage(entry.x, entry.y, DeathPicture(kind, entry), 1);
  } else {
    entry.timer = 0;
    entry.alive = 0;
  }
}
