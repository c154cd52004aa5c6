// The roster's common rules: per-stage reset, contact kills, the armoured
// kind's protected window and the stage-clear test.
#include "kit/kit.h"
#include "playfield/playfield.h"
#include "stage/enemy_rules.h"
#include "stage/stage.h"

namespace {

// Per-kind values that ResetEnemyTables copies into every entry of the kind: speed into
// entry.speed, startHp into entry.hp.
struct KindTraits {
  int speed;
  int startHp;
};

// Indexed by the kind number itself, hence the extra row 0, so the rows must stay in kind order;
// the armoured kind's hp of 1 is its armour.
constexpr KindTraits kKindTraits[kEnemyKinds + 1] = {
    {0, 0},    // no kind 0
    {4, 0},    // wanderer
    {2, 1},    // armoured wanderer
    {4, 0},    // charger
    {2, 0},    // laser gunner
    {1, 0},    // chaser
    {4, 250},  // boss
};

// Counted from the first UpdateArmourWindows call that sees hurt == 1, not from the hit itself.
constexpr int kArmourWindowMillis = 2000;

bool PlayerUnprotected(const PlayerRecord& player) {
  return player.presence == kInPlay && player.invincible == 0 && player.invincibleTimed == 0;
}

}  // namespace

// Uses a 32-pixel player's centre, top-left plus 16. The comparisons are strict, so with left 64
// and width 32 only cx 65..95 counts. KillPlayer takes the 1-based n.
void KillPlayersInBox(int left, int top, int width, int height) {
  for (int n = 1; n <= kPlayerCount; ++n) {
    const PlayerRecord& player = players[n - 1];
    const int cx = player.x + 16;
    const int cy = player.y + 16;
    const bool inside = left < cx && cx < left + width && top < cy && cy < top + height;
    if (inside && PlayerUnprotected(player)) KillPlayer(n);
  }
}

void ResetEnemyTables() {
  for (int kind = 1; kind <= kEnemyKinds; ++kind) {
    for (EnemyEntry& entry : enemies[kind]) {
      // Positions stay until a spawn sets them; everything else starts over.
      const EnemyEntry old = entry;
      // Value-initialising clears alive, timer, mode and every counter, so no slot stays alive
      // into the next stage.
      entry = EnemyEntry{};
      entry.x = old.x;
      entry.y = old.y;
      entry.speed = kKindTraits[kind].speed;
      entry.facing = 1;
      entry.hp = kKindTraits[kind].startHp;
    }
  }
  ResetFallingMeat();
}

void CheckEnemyContact() {
  for (int kind = 1; kind <= kEnemyKinds; ++kind) {
    for (const EnemyEntry& entry : enemies[kind]) {
      // Dying entries keep alive set until their death picture ends, so they are skipped here and
      // kill nobody.
      if (entry.alive == 0 || entry.state == kEnemyDying) continue;
      KillPlayersInBox(entry.x, entry.y, 32, 32);
    }
  }
}

void UpdateArmourWindows() {
  for (EnemyEntry& entry : enemies[kArmouredWanderer]) {
    if (entry.alive == 0 || entry.killed != 0 || entry.hurt != 1) continue;
    // A timer of 0 marks a window not yet started; the first call stamps it.
    if (entry.timer == 0) entry.timer = Millis();
    if (Millis() - entry.timer >= kArmourWindowMillis) {
      entry.timer = 0;
      entry.hurt = 0;
    }
  }
}

void UpdateEnemies() {
  for (int kind = 1; kind <= kEnemyKinds; ++kind) {
    for (int slot = 0; slot < kEnemySlots; ++slot) {
      const EnemyEntry& entry = enemies[kind][slot];
      if (entry.alive == 0 || entry.state == kEnemyDying) continue;
      switch (kind) {
        case kWanderer:
        case kArmouredWanderer:
          UpdateWanderer(kind, slot);
          break;
        case kCharger:
          UpdateCharger(slot);
          break;
        case kLaserGunner:
          UpdateLaserGunner(slot);
          break;
        case kChaser:
          UpdateChaser(slot);
          break;
        case kBoss:
          UpdateBoss(slot);
          break;
      }
    }
  }
}

// Dying entries still count, because alive is cleared only when DrawEnemyDeath ends, so a stage is
// not clear until every death picture has played.
int AnyEnemyAlive() {
  for (int kind = 1; kind <= kEnemyKinds; ++kind) {
    for (const EnemyEntry& entry : enemies[kind]) {
      if (entry.alive != 0) return 1;
    }
  }
  return 0;
}
