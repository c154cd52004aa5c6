// Helpers the enemy kinds share inside stage/.
#pragma once

#include "playfield/records.h"

// Kills every player whose centre lies strictly inside the box and who is in
// play and not invincible; player 1 first.
void KillPlayersInBox(int left, int top, int width, int height);

// Moves the entry step pixels in direction 0 up, 1 down, 2 left, 3 right.
void MoveEntry(EnemyEntry& entry, int direction, int step);

// The walking strip frame (0..3) to draw now; the counter advances only while
// the entry walks a leg, so a standing enemy keeps its frame.
int AdvanceWalkFrame(EnemyEntry& entry);

// Puts the 20 meat records idle (part of the per-stage reset).
void ResetFallingMeat();
