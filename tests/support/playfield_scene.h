// A bare arena for playfield tests: stage 0, an empty map, empty tables,
// player 1 in play at a start position, player 2 out of play, and the
// headless kit's clock and input at their start.
#pragma once

#include <cstring>
#include <memory>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "playfield/playfield.h"
#include "playfield/stage_map.h"
#include "session/session.h"
#include "session/session_internal.h"
#include "tests/support/kit_session.h"

class PlayfieldScene {
 public:
  PlayfieldScene() {
    HeadlessReset();
    ResetStageMaps();
    ClearBombAndLaserTables();
    std::memset(players, 0, sizeof players);
    std::memset(enemies, 0, sizeof enemies);
    std::memset(keyWasDown, 0, sizeof keyWasDown);
    session.stageIndex = 0;
    quitRequested = 0;
    for (PlayerRecord& player : players) {
      player.speed = 4;
      player.facing = 1;
      player.lives = 3;
      player.hitMultiplier = 1;
      player.hitCount = 1;
      player.lastHitTime = Millis() - 2000;  // no combo running
    }
    players[1].presence = kOutOfPlay;
    players[1].state = kPlayerOut;
  }

  static void PutBlock(int row, int col) { stageMaps[0][row][col] = 1; }

  static PlayerRecord& PlacePlayer(int n, int x, int y) {
    PlayerRecord& player = players[n - 1];
    player.x = x;
    player.y = y;
    player.presence = kInPlay;
    player.state = kPlayerWalking;
    return player;
  }

  static EnemyEntry& PlaceEnemy(int kind, int slot, int x, int y) {
    EnemyEntry& enemy = enemies[kind][slot];
    enemy.alive = 1;
    enemy.x = x;
    enemy.y = y;
    return enemy;
  }

  // A ticking bomb in the first free slot; returns the slot.
  static int PutBomb(int x, int y, int owner = 1) {
    const int slot = FirstFreeBombSlot();
    BombSlot& bomb = bombs[slot];
    bomb.x = x;
    bomb.y = y;
    bomb.owner = owner;
    bomb.phase = 1;
    bomb.skin = owner - 1;
    return slot;
  }

  // A bomb whose blast begins now.
  static int PutBlast(int x, int y, int owner = 1) {
    const int slot = PutBomb(x, y, owner);
    bombs[slot].exploding = 1;
    bombs[slot].blastStart = Millis();
    bombs[slot].phase = kBurstPhase;
    return slot;
  }

  // One session frame's worth of the virtual clock.
  // A frame ends with its Flip, which also ends what its input reads saw.
  static void NextFrame() {
    Flip();
    HeadlessAdvanceClock(32);
  }
};

// Side 0's session assets on a started headless kit, for suites that count
// sound starts or look at drawn pixels: call Load from SetUpTestSuite and
// Release from TearDownTestSuite.
class SessionAssetsForSuite {
 public:
  static void Load() {
    kit() = std::make_unique<ScopedHeadlessKit>();
    LoadSessionAssets(0);
  }
  static void Release() {
    ReleaseSessionAssets();
    kit().reset();
  }

 private:
  static std::unique_ptr<ScopedHeadlessKit>& kit() {
    static std::unique_ptr<ScopedHeadlessKit> instance;
    return instance;
  }
};
