// One game session: the driver, the blocking screens between stretches of
// play, the join-in countdown, the HUD, and the playfield's
// drawing order.
#pragma once

// ---- driver --------------------------------------------------------------------------
// Plays one game of session.side from stage 0 to game over, the end of the
// demo, Esc or a closed window. The caller checks quitRequested afterwards.
void RunSession();
// Start values of a session: players (player 2 out of play), flags, every
// stage map, the bomb and laser tables. LoadSessionAssets runs it first.
void ResetSession();

// ---- the session's asset set --------------------------------------------------------
// Resets the session, then loads the side's pictures, sounds, first music
// track (not yet playing) and the first wall.
void LoadSessionAssets(int side);
// The stage's music (track 2 on the last stage) and the side's wall.
void ApplyStageAssets(int side, int stageIndex);
void ReleaseSessionAssets();

// ---- stage progression --------------------------------------------------------------
void RunStageIntro();
void ResetForStage();
void DrawCountdownNumber(int n);  // 0 shows "3" ... 3 shows the start picture
void RunStageClear();
void RunGameOver();
void DrawGameOverFrame(int n);  // n = 0..7
void RunPrologue();

// ---- continue and join-in --------------------------------------------------------------
void DrawJoinCountdown(int n);  // n = 1 or 2

// ---- HUD ---------------------------------------------------------------------------------
void DrawStatusLine();
void DrawGaugesAndBossHealth();
void DrawComboCounters();
void DrawScorePopup(int kind, int slot);

// ---- playfield drawing -----------------------------------------------------------------
// The terrain drawn last is kept in a picture made with the session's assets.
void MakeTerrainPicture();
void ReleaseTerrainPicture();
void DrawTerrain();
void DrawBombs();
void DrawBursts();
// Draws the new stage (terrain, HUD, players, enemies) and keeps it as
// session.frozenPlayfield.
void DrawPlayfieldSnapshot();
