// The looks of the four characters who appear as sprites.
#pragma once

#include "tools/assetgen/sprite_figure.h"

// Character A (files named pl1): Tomeri, red outfit, short dark hair.
const FigureLook& TomeriLook();
// Character B (files named pl2): Kisora, pink outfit, long light hair.
const FigureLook& KisoraLook();
// The boss of a side: Wasune (kirane, white and silver) or Nyoru (sova, magenta).
const FigureLook& BossLook(int side);
