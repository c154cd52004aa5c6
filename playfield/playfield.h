// The playfield mechanics: collision probes, players, bombs, kicks, blasts
// and lasers. Directions of probes and facings: 0 up, 1 down, 2 left,
// 3 right. A kicked bomb's kickDir and a laser's dir: 1 up, 2 down, 3 left,
// 4 right.
#pragma once

#include "playfield/records.h"

// One pixel's step in each probe and facing direction.
constexpr int kDirDx[4] = {0, 0, -1, 1};
constexpr int kDirDy[4] = {-1, 1, 0, 0};

// ---- collision probes ------------------------------------------------------------
// Every probe returns the mover's offset against the first obstacle it hits,
// measured across the direction of travel (1000 for an exact 0, so that 0
// always means "nothing hit"), and leaves the distance to that obstacle in
// its own gap (0 when nothing was hit).
extern int wallGap;
extern int bombGap;
extern int playerGap;
extern int enemyKindGap[kEnemyKinds + 1];  // indexed by kind 1..6

constexpr int kProbeMiss = 0;
constexpr int kExactAlignment = 1000;
constexpr int kBodyProbeLookAhead = 16;  // players and enemies are probed this far ahead

// Box test shared by every probe: is the 32 x 32 box at (ox, oy) hit by a
// mover at (x, y) looking lookAhead pixels ahead in direction? On a hit,
// fills sideOffset (1000 for 0) and gap when they are not null.
bool BoxAhead(int x, int y, int lookAhead, int direction, int ox, int oy, int* sideOffset,
              int* gap);

// Blocks (cell codes 1..19) of the current stage, row-major.
int ProbeWalls(int x, int y, int step, int direction);
// Bomb slots 0..99 that are in use and not exploding. With ignite 1 the bomb
// hit is set off at once and credited to the owner of movingSlot.
int ProbeBombs(int x, int y, int step, int direction, int ignite = 0, int movingSlot = -1);
// Player 1 then player 2, while in play.
int ProbePlayers(int x, int y, int direction);
// The living, not yet killed entries of one enemy kind (1..6).
int ProbeEnemyKind(int kind, int x, int y, int direction);
// 1 when a bomb that is not exploding overlaps player n's box (n = 1 or 2).
int StandingOnBomb(int n);

// ---- players ----------------------------------------------------------------------
// One control step of player n (1 or 2): walking with the corner assist,
// laying, charging, kicking and firing lasers.
void ControlPlayer(int n);
// Draws player n by state (0 to 3); a dying player respawns or leaves play
// once the death picture has shown for 1000 ms.
void DrawPlayer(int n);
void KillPlayer(int n);
void UpdateInvincibility();
void UpdateFootsteps();

// ---- bomb buttons and confirms ---------------------------------------------------------
// Frames the pad's bomb button (kPadBomb in padBits) has been held; 1 = pressed
// in this frame.
void UpdateBombButtonHeld(PlayerRecord& player, int padBits);

// Confirms are not taken this soon after a screen starts, so that a press
// meant for the screen before does not skip this one.
constexpr int kConfirmGraceMillis = 1000;
// How a screen takes a confirm from Z, Enter and both players' bomb buttons.
enum class ConfirmRule {
  // The front end's menus: a bomb button counts while it is held, so one held
  // over from the screen before confirms as soon as the grace is over; Enter
  // is not asked in a frame in which Z is newly pressed.
  kMenu,
  // The session's screens: a bomb button counts only in the frame it goes
  // down, so one held through play does not skip the screen; Z and Enter are
  // both asked every time, so each keeps its own press memory.
  kSessionScreen,
};
// A confirm in this frame, once the bomb-button counters are updated. Ask
// every frame, so that a press made early is used up rather than taken as new
// later.
bool ConfirmPressed(ConfirmRule rule);
// ConfirmPressed, taken only once more than kConfirmGraceMillis have passed
// since screenStart (a press before then is used up).
bool ConfirmedAfterGrace(ConfirmRule rule, int screenStart);

// ---- bombs, kicks and blasts ---------------------------------------------------------
// A laid bomb bursts this long after its fuse starts; a blast lasts
// kBlastMillis, its picture (and phase) changing every kBlastFrameMillis.
constexpr int kFuseMillis = 5000;
constexpr int kBlastMillis = 1000;
constexpr int kBlastFrameMillis = 200;

// First free bomb slot in index order, -1 when all 100 are in use.
int FirstFreeBombSlot();
// A bomb on the field that is neither burning nor already set off; a blast or
// a laser that reaches it sets it off.
bool CanBeSetOff(const BombSlot& bomb);
// Sets the bomb off at now, credited to owner; it bursts in the next timer
// update.
void SetOffBomb(BombSlot& bomb, int owner, int now);
void UpdateBombTimers();
void MoveKickedBombs();
void ApplyBlasts();
// True when the 32 x 32 box at (ox, oy) overlaps the blast square of a bomb
// at (bx, by).
bool BoxInBlast(int bx, int by, int ox, int oy);

// ---- lasers -------------------------------------------------------------------------
// A laser is gone this long after it was fired.
constexpr int kLaserMillis = 500;
// Fills the first free slot of table (playerLasers or enemyLasers) with a new
// laser; returns its slot, or -1 when the table is full.
int FireLaser(LaserSlot table[], int x, int y, int dir, int owner);
void UpdateLasers(LaserSlot table[]);
// The beam picture's quadrilateral, corners top-left, top-right,
// bottom-right, bottom-left; false for a laser with no direction.
struct LaserQuad {
  int x[4];
  int y[4];
};
bool LaserQuadCorners(const LaserSlot& laser, LaserQuad* quad);
void LasersIgniteBombs();
void EnemyLasersHitPlayers();
void DrawPlayerLasers();
void DrawEnemyLasers();

// ---- resets ---------------------------------------------------------------------------
// Clears every stage map and fills rowTop / colLeft (the session reset).
void ResetStageMaps();
// Frees every bomb slot and both laser tables (session reset, stage start).
void ClearBombAndLaserTables();

// ---- scoring ---------------------------------------------------------------------
// A blast of a bomb owned by player (1 or 2) hit enemies[kind][slot]; called
// after the blast has applied the hit (a killed entry already has killed = 1).
// Any other player, kind or slot scores nothing.
void AwardEnemyHit(int player, int kind, int slot);
// Ends the combo of every player whose last hit is 2000 ms old.
void ExpireCombos();

constexpr int kScoreCap = 999999999;
constexpr int kComboWindowMillis = 2000;
