// One game session: the driver, the blocking screens between stretches of
// play, the join-in countdown, the HUD with its scoring, and the playfield's
// drawing order.
#pragma once

// ---- driver --------------------------------------------------------------------------
// Plays one game of session.side from stage 0 to game over, the end of the
// demo, Esc or a closed window. The caller checks quitRequested afterwards.
void RunSession();
// Start values of a session: players (player 2 out of play), flags, every
// stage map, the bomb and laser tables. LoadSessionAssets runs it first.
void ResetSession();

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

// ---- scoring and HUD ---------------------------------------------------------------------
// A blast of a bomb owned by player (1 or 2) hit enemies[kind][slot]; called
// after the blast has applied the hit (a killed entry already has killed = 1).
// Any other player, kind or slot scores nothing.
void AwardEnemyHit(int player, int kind, int slot);
void DrawStatusLine();
void DrawGaugesAndBossHealth();
void DrawComboCounters();
void DrawScorePopup(int kind, int slot);

constexpr int kScoreCap = 999999999;
constexpr int kComboWindowMillis = 2000;

// ---- playfield drawing -----------------------------------------------------------------
void DrawTerrain();
void DrawBombs();
void DrawBursts();
// Draws the new stage (terrain, HUD, players, enemies) and keeps it as
// session.frozenPlayfield.
void DrawPlayfieldSnapshot();
