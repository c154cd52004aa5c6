// What a blast does: sets off nearby bombs, kills players, hits enemies and
// credits the hits to the bomb's owner.
#include "kit/kit.h"
#include "playfield/playfield.h"

namespace {

// A blast chains into its neighbours only once it is 200 ms old, so a chain
// advances one link at a time.
void ChainIgnition(int now) {
  for (const BombSlot& source : bombs) {
    if (source.exploding != 1 || source.phase <= kBurstPhase) continue;
    for (BombSlot& bomb : bombs) {
      if (CanBeSetOff(bomb) && BoxInBlast(source.x, source.y, bomb.x, bomb.y)) {
        SetOffBomb(bomb, source.owner, now);
      }
    }
  }
}

// Only the player's centre counts: the blast reaches 49 px each way.
void KillPlayersInBlasts() {
  for (const BombSlot& bomb : bombs) {
    if (bomb.exploding != 1) continue;
    for (int i = 0; i < kPlayerCount; ++i) {
      const PlayerRecord& player = players[i];
      if (player.presence != kInPlay || player.invincible != 0 || player.invincibleTimed != 0)
        continue;
      const int cx = player.x + 16;
      const int cy = player.y + 16;
      if (bomb.x - 34 < cx && cx < bomb.x + 66 && bomb.y - 34 < cy && cy < bomb.y + 66) {
        KillPlayer(i + 1);
      }
    }
  }
}

void Credit(int owner, int kind, int entry) {
  if (owner == 1 || owner == 2) AwardEnemyHit(owner, kind, entry);
}

void Kill(EnemyEntry& enemy, int owner) {
  enemy.state = kEnemyDying;
  enemy.killed = 1;
  enemy.popupOwner = owner;
}

// Takes one hp while there is one left; returns whether the hit was lethal.
bool TakeHit(EnemyEntry& enemy, int owner) {
  if (enemy.hp > 0) {
    enemy.hp -= 1;
    enemy.hurt = 1;
    return false;
  }
  Kill(enemy, owner);
  return true;
}

void HitEnemy(int kind, int entry, int owner) {
  EnemyEntry& enemy = enemies[kind][entry];
  if (kind == kBoss) {
    // Every overlapping blast costs the boss an hp in every frame.
    TakeHit(enemy, owner);
    Credit(owner, kind, entry);
  } else if (kind == kArmouredWanderer) {
    // Protected while its hurt window runs.
    if (enemy.hurt == 0 && TakeHit(enemy, owner)) Credit(owner, kind, entry);
  } else {
    Kill(enemy, owner);
    Credit(owner, kind, entry);
  }
}

void HitEnemiesInBlasts() {
  for (int kind = 1; kind <= kEnemyKinds; ++kind) {
    for (const BombSlot& bomb : bombs) {
      if (bomb.exploding != 1) continue;
      for (int entry = 0; entry < kEnemySlots; ++entry) {
        const EnemyEntry& enemy = enemies[kind][entry];
        if (enemy.alive != 1 || enemy.killed != 0) continue;
        if (BoxInBlast(bomb.x, bomb.y, enemy.x, enemy.y)) HitEnemy(kind, entry, bomb.owner);
      }
    }
  }
}

}  // namespace

bool BoxInBlast(int bx, int by, int ox, int oy) {
  return ox + 31 > bx - 34 && ox < bx + 66 && oy + 31 > by - 34 && oy < by + 66;
}

void ApplyBlasts() {
  ChainIgnition(Millis());
  KillPlayersInBlasts();
  HitEnemiesInBlasts();
}
