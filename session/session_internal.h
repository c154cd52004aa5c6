// Pieces shared by the session's own screens and draws; not for other areas.
#pragma once

#include "playfield/records.h"

// ---- players ----------------------------------------------------------------------------
// A player as a new game starts him: step 4, facing down, three lives, no
// combo (its window closed a millisecond from now), everything else 0.
PlayerRecord StartPlayerRecord();

// ---- blocking screens -------------------------------------------------------------------
// Both players' bomb-button counters from pads 1 and 2.
void UpdateBothBombButtons();
// The top of a clear or game-over frame: Esc sets quitRequested and answers
// false; otherwise both bomb-button counters advance and the screen is cleared.
bool BeginBlockingFrame();
// The settings overlay and the frame tail.
void EndScreenFrame();

// ---- frozen playfield -------------------------------------------------------------------
// Captures the back buffer's 640 x 480 picture as session.frozenPlayfield,
// releasing a picture still held first.
void CaptureFrozenPlayfield();
void ReleaseFrozenPlayfield();
// The intro and the clear screen keep the picture on the last stage (the
// final talk scene draws over it) and release it on every other one.
void ReleaseFrozenPlayfieldBeforeNextStage();

// ---- drawing ----------------------------------------------------------------------------
// The whole playfield of a session frame, in its covering order.
void DrawPlayfieldFrame();
