// The stage maps and the cell-to-pixel tables themselves.
#include "playfield/stage_map.h"

int32_t stageMaps[kStageMapCount][kMapRows][kMapCols];
int32_t rowTop[kMapRows];
int32_t colLeft[kMapCols];
