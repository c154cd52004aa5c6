// Stage start: the layout into the stage map, players onto their start cells,
// spawn codes into live enemies.
#include "base/session_state.h"
#include "playfield/stage_map.h"
#include "stage/layouts.h"
#include "stage/stage.h"

namespace {

constexpr int kPlayer1StartCode = 20;
constexpr int kPlayer2StartCode = 21;

struct SpawnCodes {
  int kind;
  int variant1Code;
  int variant2Code;
};

// Spawn order: kind by kind, so that within a kind slot order follows the
// row-major order of the cells.
constexpr SpawnCodes kSpawnCodes[] = {
    {kWanderer, 30, 31},    {kArmouredWanderer, 40, 41}, {kCharger, 50, 51},
    {kLaserGunner, 60, 61}, {kChaser, 70, 71},           {kBoss, 100, 100},
};

int32_t (*CurrentStageMap())[kMapCols] {
  if (session.stageIndex < 0 || session.stageIndex >= kStageMapCount) return nullptr;
  return stageMaps[session.stageIndex];
}

EnemyEntry* FirstFreeEntry(int kind) {
  for (EnemyEntry& entry : enemies[kind]) {
    if (entry.alive == 0) return &entry;
  }
  return nullptr;
}

}  // namespace

const StageLayout* FindStageLayout(int side, int stageIndex) {
  if (side != 0 && side != 1) return nullptr;
  if (stageIndex == 0) return &kOpeningStageLayout;
  if (stageIndex == kLastStageIndex) return &kBossStageLayout;
  if (stageIndex < 1 || stageIndex > kSideStageLayouts) return nullptr;
  return side == 0 ? &kKiraneStageLayouts[stageIndex - 1] : &kSovaStageLayouts[stageIndex - 1];
}

void BuildStageLayout(int side, int stageIndex) {
  const StageLayout* layout = FindStageLayout(side, stageIndex);
  if (layout == nullptr) return;
  // Floor cells are left alone: they still hold the session reset's 0.
  for (int row = 0; row < kMapRows; ++row) {
    for (int col = 0; col < kMapCols; ++col) {
      if ((*layout)[row][col] != 0) stageMaps[stageIndex][row][col] = (*layout)[row][col];
    }
  }
}

void PlacePlayers(int which) {
  int32_t(*map)[kMapCols] = CurrentStageMap();
  if (map == nullptr) return;
  const bool placeFirst = which == 0 || which == 1;
  const bool placeSecond = which == 0 || which == 2;
  // The last start cell in row-major order wins.
  for (int row = 0; row < kMapRows; ++row) {
    for (int col = 0; col < kMapCols; ++col) {
      PlayerRecord* player = nullptr;
      if (placeFirst && map[row][col] == kPlayer1StartCode) player = &players[0];
      if (placeSecond && map[row][col] == kPlayer2StartCode) player = &players[1];
      if (player == nullptr) continue;
      player->x = kCellSize * col;
      player->y = kCellSize * row;
    }
  }
}

void SpawnStageEnemies() {
  int32_t(*map)[kMapCols] = CurrentStageMap();
  if (map == nullptr) return;
  for (const SpawnCodes& codes : kSpawnCodes) {
    for (int row = 0; row < kMapRows; ++row) {
      for (int col = 0; col < kMapCols; ++col) {
        const int code = map[row][col];
        if (code != codes.variant1Code && code != codes.variant2Code) continue;
        EnemyEntry* entry = FirstFreeEntry(codes.kind);
        if (entry == nullptr) continue;  // a full table creates nothing more
        entry->alive = 1;
        entry->x = kCellSize * col;
        entry->y = kCellSize * row;
        entry->variant = code == codes.variant1Code ? 1 : 2;
      }
    }
  }
}
