// Shared between the player's drawing and his life cycle.
#pragma once

// Player n's death picture; once it has shown for its time, the respawn or
// the loss of play.
void DrawDeathAndRespawn(int n);
