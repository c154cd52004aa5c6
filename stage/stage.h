// Stage layouts and the enemies: spawning, the roster's common rules, each
// kind's behaviour and the boss. Enemies live in enemies[kind][slot] (kind
// 1..6, see playfield/records.h).
#pragma once

#include "playfield/records.h"

// ---- layouts and spawns ----------------------------------------------------------
// Writes the layout of the side's stage (0..5) into that stage's map; other
// stage indices write nothing.
void BuildStageLayout(int side, int stageIndex);
// Puts players on their start cells of the current stage: 0 both, 1 or 2 one.
void PlacePlayers(int which);
// Turns every spawn code of the current stage's map into a live enemy.
void SpawnStageEnemies();

// ---- roster --------------------------------------------------------------------------
// Per-stage reset of all six tables, the boss attack fields and the meat.
void ResetEnemyTables();
// Enemies touching an unprotected player's centre kill him.
void CheckEnemyContact();
// Ends the armoured kind's protected window 2000 ms after a hit.
void UpdateArmourWindows();
// 1 while any entry of any kind is alive (dying ones included).
int AnyEnemyAlive();
// Draws an alive, not dying entry: the walking strip, or for a charger or
// gunner in its action (kEnemyInAction) and for the boss the kind's own picture, which
// also advances that action.
void DrawEnemy(int kind, int slot);
// Draws a dying entry's death picture; frees the slot after 1000 ms.
void DrawEnemyDeath(int kind, int slot);

// ---- behaviours ----------------------------------------------------------------------
// The enemy step of a session frame: kinds 1..6, slots 0..99, every entry
// alive and not dying gets its kind's update.
void UpdateEnemies();

// One frame of walking random straight legs of 1 to 11 cells.
void RandomWalkStep(EnemyEntry& entry);
void UpdateWanderer(int kind, int slot);
void UpdateChaser(int slot);

// Faces a player in line with the entry (any distance, through blocks) and
// starts the alert.
void SightPlayer(EnemyEntry& entry);
void UpdateCharger(int slot);
void DrawChargerAction(int slot);
void UpdateLaserGunner(int slot);
void DrawGunnerAction(int slot);

void UpdateBoss(int slot);
void DrawBoss(int slot);
// Arms, drops and lands the meat, crushes players under it and draws the
// shadows; once per frame for every alive boss.
void UpdateFallingMeat();
// The boss attack zone (1..8) holding the point (cx, cy) for a boss at
// (bossX, bossY); 0 when none does.
int BossAttackZone(int bossX, int bossY, int cx, int cy);
// The boss winds up this long after an attack starts, then throws the shot,
// which flies until the attack is this old.
constexpr int kBossWindUpMillis = 1000;
constexpr int kBossAttackMillis = 4000;
// The boss shot's step per frame towards attack zone 1..8; false for any
// other zone.
bool BossShotStep(int zone, int* dx, int* dy);

// Drawn frames a sighting charger or gunner stands alert before it attacks.
constexpr int kChargerAlertFrames = 16;
constexpr int kGunnerAlertFrames = 48;
