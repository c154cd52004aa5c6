// Pieces shared by the session's own screens and draws: the session start, the
// blocking screens, the HUD and the playfield's drawing. The program sees only
// session/session.h; tests and benchmarks of the folder include this too.
#pragma once

#include "playfield/records.h"

// ---- session start ----------------------------------------------------------------------
// Start values of a session: players (player 2 out of play), flags, every
// stage map, the bomb and laser tables. LoadSessionAssets runs it first.
void ResetSession();
// A player as a new game starts him: step 4, facing down, three lives, no
// combo (its window closed a millisecond from now), everything else 0.
PlayerRecord StartPlayerRecord();

// ---- the session's asset set --------------------------------------------------------------
// Resets the session, then loads the side's pictures, sounds, first music
// track (not yet playing) and the first wall.
void LoadSessionAssets(int side);
// The stage's music (track 2 on the last stage) and the side's wall.
void ApplyStageAssets(int side, int stageIndex);

// ---- stage progression ------------------------------------------------------------------
void RunStageIntro();
void ResetForStage();
void DrawCountdownNumber(int n);  // 0 shows "3" ... 3 shows the start picture
void RunStageClear();
void RunGameOver();
void DrawGameOverFrame(int n);  // n = 0..7
void RunPrologue();

// ---- blocking screens -------------------------------------------------------------------
// Both players' bomb-button counters from pads 1 and 2.
void UpdateBothBombButtons();
// The top of a clear or game-over frame: Esc sets quitRequested and answers
// false; otherwise both bomb-button counters advance and the screen is cleared.
bool BeginBlockingFrame();
// The settings overlay and the frame tail.
void EndScreenFrame();

// ---- continue and join-in ---------------------------------------------------------------
void DrawJoinCountdown(int n);  // n = 1 or 2

// ---- HUD --------------------------------------------------------------------------------
void DrawStatusLine();
void DrawGaugesAndBossHealth();
void DrawComboCounters();
void DrawScorePopup(int kind, int slot);

// ---- frozen playfield -------------------------------------------------------------------
// Captures the back buffer's 640 x 480 picture as session.frozenPlayfield,
// releasing a picture still held first.
void CaptureFrozenPlayfield();
void ReleaseFrozenPlayfield();
// The intro and the clear screen keep the picture on the last stage (the
// final talk scene draws over it) and release it on every other one.
void ReleaseFrozenPlayfieldBeforeNextStage();

// ---- playfield drawing ------------------------------------------------------------------
// The terrain drawn last is kept in a picture made with the session's assets.
void MakeTerrainPicture();
void ReleaseTerrainPicture();
void DrawTerrain();
void DrawBombs();
void DrawBursts();
// The whole playfield of a session frame, in its covering order.
void DrawPlayfieldFrame();
// Draws the new stage (terrain, HUD, players, enemies) and keeps it as
// session.frozenPlayfield.
void DrawPlayfieldSnapshot();
