// The playfield has no depth sorting: what covers what is the order of the
// draw calls below, each later one over the earlier.
#include "base/asset_slots.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "playfield/playfield.h"
#include "playfield/records.h"
#include "playfield/stage_map.h"
#include "session/session_internal.h"
#include "stage/stage.h"

namespace {

constexpr int kBombSize = 32;
constexpr int kBurstSize = 120;
constexpr int kBurstInset = (kBurstSize - kBombSize) / 2;  // centres the burst on the bomb
// The bomb's tick frame (0..3): ten session frames each, two once the fuse
// warns. The frame is taken before the counter steps.
int NextTickFrame(BombSlot& bomb) {
  const int framesPerPicture = bomb.warning == 0 ? 10 : 2;
  const int frame = bomb.animCounter / framesPerPicture;
  bomb.animCounter = (bomb.animCounter + 1) % (4 * framesPerPicture);
  return frame;
}

// Players 1 and 2 by state: a sprite while in the game, the join-in
// countdown while out of play.
void DrawPlayers() {
  for (int n = 1; n <= kPlayerCount; ++n) {
    const int state = players[n - 1].state;
    if (state >= kPlayerWalking && state <= kPlayerDying) {
      DrawPlayer(n);
    } else if (state == kPlayerOut) {
      DrawJoinCountdown(n);
    }
  }
}

// Dying enemies show their death picture with the score pop-up over it, also
// in the frame in which the death ends.
void DrawEnemies() {
  for (int kind = 1; kind <= kEnemyKinds; ++kind) {
    for (int slot = 0; slot < kEnemySlots; ++slot) {
      const EnemyEntry& enemy = enemies[kind][slot];
      if (enemy.alive == 0) continue;
      if (enemy.state == kEnemyDying) {
        DrawEnemyDeath(kind, slot);
        DrawScorePopup(kind, slot);
      } else {
        DrawEnemy(kind, slot);
      }
    }
  }
}

void UpdateMeatOfLivingBosses() {
  for (const EnemyEntry& boss : enemies[kBoss]) {
    if (boss.alive != 0) UpdateFallingMeat();
  }
}

}  // namespace

void DrawBombs() {
  for (BombSlot& bomb : bombs) {
    if (bomb.owner == 0 || bomb.exploding != 0) continue;
    const int sheet = bomb.skin == 0 ? sysImages.bom1 : sysImages.bom2;
    DrawImageRegion(bomb.x, bomb.y, kBombSize * NextTickFrame(bomb), 0, kBombSize, kBombSize, sheet,
                    1, 0);
  }
}

void DrawBursts() {
  for (const BombSlot& bomb : bombs) {
    if (bomb.exploding != 1) continue;
    const int sheet = bomb.skin == 0 ? sysImages.burst1 : sysImages.burst2;
    DrawImageRegion(bomb.x - kBurstInset, bomb.y - kBurstInset,
                    kBurstSize * (bomb.phase - kBurstPhase), 0, kBurstSize, kBurstSize, sheet, 1,
                    0);
  }
}

void DrawPlayfieldFrame() {
  DrawTerrain();
  DrawStatusLine();
  DrawGaugesAndBossHealth();
  UpdateMeatOfLivingBosses();
  DrawBombs();
  DrawPlayerLasers();
  DrawEnemyLasers();
  DrawBursts();
  DrawComboCounters();
  DrawPlayers();
  DrawEnemies();
}

void DrawPlayfieldSnapshot() {
  // A stage start has no bombs, lasers, bursts, meat or combos to show.
  DrawTerrain();
  DrawStatusLine();
  DrawGaugesAndBossHealth();
  DrawPlayers();
  DrawEnemies();
  CaptureFrozenPlayfield();
}
