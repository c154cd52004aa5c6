// The arena maps of every stage index and the cell-to-pixel tables.
#pragma once

#include <cstdint>

constexpr int kMapRows = 15;
constexpr int kMapCols = 20;
constexpr int kStageMapCount = 50;
constexpr int kCellSize = 32;

extern int32_t stageMaps[kStageMapCount][kMapRows][kMapCols];
extern int32_t rowTop[kMapRows];
extern int32_t colLeft[kMapCols];
