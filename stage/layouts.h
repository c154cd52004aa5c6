// The stage layouts: one 20 x 15 grid of cell codes per side and stage. Codes
// 1..19 are blocks, 20 and 21 the players' start cells, 30..100 spawn codes.
#pragma once

#include <cstdint>

#include "playfield/stage_map.h"

using StageLayout = uint8_t[kMapRows][kMapCols];

// Stages 0 and 5 are the same on both sides.
extern const StageLayout kOpeningStageLayout;
extern const StageLayout kBossStageLayout;
// Stages 1..4 of each side, index 0 = stage 1.
constexpr int kSideStageLayouts = 4;
extern const StageLayout kKiraneStageLayouts[kSideStageLayouts];
extern const StageLayout kSovaStageLayouts[kSideStageLayouts];

// The layout of a side's stage; nullptr for a side or stage that has none.
const StageLayout* FindStageLayout(int side, int stageIndex);
