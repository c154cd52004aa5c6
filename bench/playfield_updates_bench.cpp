// The playfield's update steps on their heaviest load: every bomb slot in
// use and all exploding, every enemy table full, a walled arena, both
// players in play and both laser tables full. Nothing is hit (the enemies
// stand outside every blast), so each iteration scans the same full tables.
// The frame budget is 32 ms; these steps should take a small part of it.
#include <benchmark/benchmark.h>

#include <cstring>

#include "base/session_state.h"
#include "kit/kit_headless.h"
#include "playfield/playfield.h"
#include "playfield/stage_map.h"

namespace {

void FillTables() {
  HeadlessReset();
  ResetStageMaps();
  ClearBombAndLaserTables();
  std::memset(players, 0, sizeof players);
  std::memset(enemies, 0, sizeof enemies);
  session.stageIndex = 0;
  for (int col = 0; col < kMapCols; ++col) stageMaps[0][0][col] = stageMaps[0][14][col] = 1;
  for (int row = 0; row < kMapRows; ++row) stageMaps[0][row][0] = stageMaps[0][row][19] = 1;
  // Bombs packed 4 px apart in the top-left corner, all already burning.
  for (int slot = 0; slot < kBombSlots; ++slot) {
    BombSlot& bomb = bombs[slot];
    bomb.x = 40 + (slot % 10) * 4;
    bomb.y = 40 + (slot / 10) * 4;
    bomb.owner = 1;
    bomb.exploding = 1;
    bomb.phase = kBurstPhase + 1;
    bomb.ignite = 1;  // set off already: the chain step skips it
  }
  for (int kind = 1; kind <= kEnemyKinds; ++kind) {
    for (EnemyEntry& enemy : enemies[kind]) {
      enemy.alive = 1;
      enemy.x = 500;
      enemy.y = 400;
    }
  }
  for (int n = 0; n < kPlayerCount; ++n) {
    players[n].x = 560;
    players[n].y = 64 + 64 * n;
    players[n].speed = 4;
    players[n].invincible = 1;
  }
  for (int slot = 0; slot < kLaserSlots; ++slot) {
    FireLaser(playerLasers, 576, 64, 2, 1);
    FireLaser(enemyLasers, 576, 416, 1, 1);
  }
}

void BM_BlastsAndLasersOnFullTables(benchmark::State& state) {
  FillTables();
  UpdateLasers(playerLasers);
  UpdateLasers(enemyLasers);
  for (auto _ : state) {
    ApplyBlasts();
    LasersIgniteBombs();
    EnemyLasersHitPlayers();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BlastsAndLasersOnFullTables)->Unit(benchmark::kMicrosecond);

// Every probe a kicked bomb makes, against a full arena of obstacles.
void BM_KickProbesOnFullTables(benchmark::State& state) {
  FillTables();
  for (auto _ : state) {
    for (int direction = 0; direction < 4; ++direction) {
      benchmark::DoNotOptimize(ProbeBombs(300, 200, 16, direction));
      benchmark::DoNotOptimize(ProbeWalls(300, 200, 16, direction));
      benchmark::DoNotOptimize(ProbePlayers(300, 200, direction));
      for (int kind = 1; kind <= kEnemyKinds; ++kind) {
        benchmark::DoNotOptimize(ProbeEnemyKind(kind, 300, 200, direction));
      }
    }
  }
}
BENCHMARK(BM_KickProbesOnFullTables)->Unit(benchmark::kMicrosecond);

}  // namespace
