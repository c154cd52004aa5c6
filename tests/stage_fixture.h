// Shared set-up for the stage and enemy tests: the headless kit in a game
// directory on a fixed seed, empty tables and maps, both players out of play,
// and an empty arena (stage index 0) unless a test builds a layout.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "base/session_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "playfield/records.h"
#include "playfield/stage_map.h"
#include "stage/stage.h"
#include "tests/support/kit_session.h"

class StageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessSetSeed(20261216);
    std::memset(stageMaps, 0, sizeof stageMaps);
    for (int i = 0; i < kMapRows; ++i) rowTop[i] = kCellSize * i;
    for (int i = 0; i < kMapCols; ++i) colLeft[i] = kCellSize * i;
    std::memset(players, 0, sizeof players);
    std::memset(bombs, 0, sizeof bombs);
    std::memset(playerLasers, 0, sizeof playerLasers);
    std::memset(enemyLasers, 0, sizeof enemyLasers);
    std::memset(enemies, 0, sizeof enemies);
    for (int n = 1; n <= kPlayerCount; ++n) LeavePlay(n);
    session.side = 0;
    session.stageIndex = 0;
    ResetEnemyTables();
  }

  static PlayerRecord& Player(int n) { return players[n - 1]; }
  static void PutPlayer(int n, int x, int y) {
    PlayerRecord& player = Player(n);
    player = PlayerRecord{};
    player.x = x;
    player.y = y;
    player.speed = 4;
    player.facing = 1;
    player.lives = 3;
  }
  static void LeavePlay(int n) {
    PutPlayer(n, 0, 0);
    Player(n).presence = kOutOfPlay;
    Player(n).state = kPlayerOut;
  }
  static bool Killed(int n) {
    return Player(n).presence == kLeavingPlay && Player(n).state == kPlayerDying;
  }

  static EnemyEntry& Spawn(int kind, int slot, int x, int y) {
    EnemyEntry& entry = enemies[kind][slot];
    entry.alive = 1;
    entry.variant = 1;
    entry.x = x;
    entry.y = y;
    return entry;
  }
  static void SetBlock(int row, int col) { stageMaps[session.stageIndex][row][col] = 1; }

  ScopedHeadlessKit kit;
};
