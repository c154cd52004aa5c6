// One game: the session start, then one playfield frame after another, each
// running every update and every draw in one fixed order.
#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/services.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "kit/scancodes.h"
#include "playfield/playfield.h"
#include "playfield/records.h"
#include "session/session.h"
#include "session/session_internal.h"
#include "session/talk_scenes.h"
#include "stage/stage.h"

namespace {

bool OutOfPlay(const PlayerRecord& player) {
  return player.state == kPlayerOut || player.presence == kOutOfPlay;
}

void EndInGameOver() {
  StopSound(musicHandle);
  ReleaseFrozenPlayfield();
  RunGameOver();
}

// Page Up / Page Down: the first press latches permanent invincibility; the
// second releases it, leaving the usual five seconds.
void ToggleInvincibilityLatch(int scanCode, int player) {
  if (!KeyPressedOnce(scanCode)) return;
  int& latch = session.invincibleLatch[player];
  if (latch == 0) {
    latch = 1;
    return;
  }
  latch = 0;
  players[player].invincible = 1;
  players[player].invincibleTimed = 1;
}

void ApplyInvincibilityLatches() {
  for (int player = 0; player < kPlayerCount; ++player) {
    if (session.invincibleLatch[player] == 1) players[player].invincible = 1;
  }
}

void ControlPlayersInPlay() {
  for (int n = 1; n <= kPlayerCount; ++n) {
    if (players[n - 1].presence == kInPlay) ControlPlayer(n);
  }
}

void UpdateLaserTimers() {
  UpdateLasers(playerLasers);
  UpdateLasers(enemyLasers);
}

// One explosion sound per burst, however long its first frame lasts.
void PlayBurstSounds() {
  for (BombSlot& bomb : bombs) {
    if (bomb.phase == kBurstPhase && bomb.burstSoundPlayed == 0) {
      PlaySound(sessionSounds.burst1, kPlayBackground, 1);
      bomb.burstSoundPlayed = 1;
    }
  }
}

bool StageCleared() {
  return AnyEnemyAlive() == 0 && (!OutOfPlay(players[0]) || !OutOfPlay(players[1]));
}

// The clear screen over this frame's picture, then either the demo's end
// (answers true: the session is over) or a life for every player still in the
// game and the next stage's intro at the next frame.
bool FinishStage() {
  session.stageStartPending = 1;
  RunStageClear();
  if (session.stageIndex >= kLastStageIndex) {
    session.stageIndex = kLastStageIndex;
    RunFinalTalkScene(session.side);
    StopSound(musicHandle);
    ReleaseFrozenPlayfield();
    ReleaseSessionAssets();
    return true;
  }
  for (PlayerRecord& player : players) {
    if (!OutOfPlay(player)) player.lives += 1;
  }
  session.stageIndex += 1;
  return false;
}

}  // namespace

void RunSession() {
  // Session start: assets (after the reset), latches off, and a first fill of
  // the tables; the intro of the first frame builds the stage again.
  LoadSessionAssets(session.side);
  session.invincibleLatch[0] = 0;
  session.invincibleLatch[1] = 0;
  BuildStageLayout(session.side, session.stageIndex);
  PlacePlayers(0);
  SpawnStageEnemies();

  while (KitPumpMessages() == 0 && quitRequested != 1) {
    // Opening: a clear picture, the game over exit, the invincibility keys,
    // and the intro when a stage starts.
    ClearScreen();
    if (session.gameOverPending == 1) {
      EndInGameOver();
      return;
    }
    ToggleInvincibilityLatch(kKeyPageUp, 0);
    ToggleInvincibilityLatch(kKeyPageDown, 1);
    ApplyInvincibilityLatches();
    if (session.stageStartPending == 1) RunStageIntro();

    // Updates, in the order their effects depend on.
    ControlPlayersInPlay();
    MoveKickedBombs();
    UpdateEnemies();
    UpdateBombTimers();
    UpdateLaserTimers();
    ExpireCombos();
    ApplyBlasts();
    CheckEnemyContact();
    LasersIgniteBombs();
    EnemyLasersHitPlayers();
    UpdateInvincibility();
    UpdateArmourWindows();
    UpdateFootsteps();
    PlayBurstSounds();

    // Drawing, then the clear check over what was drawn.
    DrawPlayfieldFrame();
    if (StageCleared() && FinishStage()) return;

    EndScreenFrame();
  }
  // Esc or a closed window: the still picture of the last stage may be held.
  ReleaseFrozenPlayfield();
}
