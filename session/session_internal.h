// Pieces shared by the session's own screens and draws; not for other areas.
#pragma once

#include "playfield/records.h"

// ---- players ----------------------------------------------------------------------------
// A player as a new game starts him: step 4, facing down, three lives, no
// combo (its window closed a millisecond from now), everything else 0.
PlayerRecord StartPlayerRecord();
// Frames the joypad bomb button (bit 5) has been held; 1 = pressed now.
void UpdateBombButtonHeld(PlayerRecord& player, int padBits);

// ---- bombs ------------------------------------------------------------------------------
constexpr int kFirstBlastPhase = 6;  // a bomb's burst begins

// ---- blocking screens -------------------------------------------------------------------
// Both players' bomb-button counters from pads 1 and 2.
void UpdateBothBombButtons();
// The top of a clear or game-over frame: Esc sets quitRequested and answers
// false; otherwise both bomb-button counters advance and the screen is cleared.
bool BeginBlockingFrame();
// A new press of Z or Enter, or a pad's bomb button pressed in this frame.
// Call it every frame so that a press made early is not taken as new later.
bool ConfirmPressed();
// ConfirmPressed, counted only once more than 1000 ms have passed since
// the screen started (a press during that first second is used up).
bool ConfirmedAfterGrace(int screenStart);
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
