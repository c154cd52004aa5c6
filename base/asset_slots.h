// Global image and sound slots of a game session. Every slot holds a kit handle
// (-1 while empty) and has one fixed role; slots are named after the files they
// hold. The files behind each slot depend on the side (see asset_sets.cpp).
#pragma once

#include "base/block_codes.h"

// ---- system pictures (cg/sys) ----------------------------------------------------
struct SystemImages {
  int bom1, bom2;
  int burst1, burst2;
  int pl1_st, pl2_st;
  int pl1_m_b, pl2_m_b;
  int m_red, m_white;
  int laser_u, laser_d, laser_l, laser_r;
  int clear_r, clear_b, clear_w;
  int cnt3, cnt2, cnt1, cnt0;
  int boss_m_w, boss_m;
};
extern SystemImages sysImages;

// ---- side pictures (cg/<side>) ------------------------------------------------------
// Player poses, in load order.
enum PlayerPose {
  kPoseWalkUp,
  kPoseWalkDown,
  kPoseWalkLeft,
  kPoseWalkRight,
  kPoseKickUp,
  kPoseKickDown,
  kPoseKickLeft,
  kPoseKickRight,
  kPoseDead,
  kPoseInvWalkUp,
  kPoseInvWalkDown,
  kPoseInvWalkLeft,
  kPoseInvWalkRight,
  kPoseInvKickUp,
  kPoseInvKickDown,
  kPoseInvKickLeft,
  kPoseInvKickRight,
  kPlayerPoseCount
};

// Enemy pictures: enemyImages[kind 1..5][variant 1..2][pose]. The pose index
// names below follow each kind's file list; a kind uses only its own poses.
constexpr int kEnemyPoseMax = 14;
enum EnemyPoseKind1 { kT1WalkUp, kT1WalkDown, kT1WalkLeft, kT1WalkRight, kT1Dead, kT1Count };
enum EnemyPoseKind2 {
  kT2WalkUp,
  kT2WalkDown,
  kT2WalkLeft,
  kT2WalkRight,
  kT2DamagedUp,
  kT2DamagedDown,
  kT2DamagedLeft,
  kT2DamagedRight,
  kT2Dead,
  kT2HurtUp,
  kT2HurtDown,
  kT2HurtLeft,
  kT2HurtRight,
  kT2Count
};
enum EnemyPoseKind3 {
  kT3Alert,
  kT3BraceUp,
  kT3BraceDown,
  kT3BraceLeft,
  kT3BraceRight,
  kT3RushUp,
  kT3RushDown,
  kT3RushLeft,
  kT3RushRight,
  kT3WalkUp,
  kT3WalkDown,
  kT3WalkLeft,
  kT3WalkRight,
  kT3Dead,
  kT3Count
};
enum EnemyPoseKind4 {
  kT4AimUp,
  kT4AimDown,
  kT4AimLeft,
  kT4AimRight,
  kT4BeamUp,
  kT4BeamDown,
  kT4BeamLeft,
  kT4BeamRight,
  kT4WalkUp,
  kT4WalkDown,
  kT4WalkLeft,
  kT4WalkRight,
  kT4Dead,
  kT4Count
};
enum EnemyPoseKind5 {
  kT5WalkUp,
  kT5WalkDown,
  kT5WalkLeft,
  kT5WalkRight,
  kT5WalkUpLeft,
  kT5WalkUpRight,
  kT5WalkDownLeft,
  kT5WalkDownRight,
  kT5Dead,
  kT5Count
};

// Boss files in load order.
enum BossPicture {
  kB1WalkUp,
  kB1WalkDown,
  kB1WalkLeft,
  kB1WalkRight,
  kB1WindUpUp,
  kB1WindUpDown,
  kB1WindUpLeft,
  kB1WindUpRight,
  kB1Dead,
  kB1Meat,
  kB1MeatShadow,
  kB1ShotUp,
  kB1ShotDown,
  kB1ShotLeft,
  kB1ShotRight,
  kBossPictureCount
};

struct SideImages {
  int prologue;
  int gameOver[9];                  // gameov_t, then gameov1..gameov8
  int block[kLastBlockCode + 1];    // one per block code; block[0] unused
  int player[2][kPlayerPoseCount];  // [0] player 1, [1] player 2
  int enemy[6][3][kEnemyPoseMax];   // [kind 1..5][variant 1..2][pose]
  int boss[kBossPictureCount];
};
extern SideImages sideImages;

// ---- session sounds ---------------------------------------------------------------------
struct SessionSounds {
  int gameov_t;
  int out1;
  int walk1;  // player 1's footsteps
  int kick1;
  int burst1;
  int m_max1;
  int laser1;
  int walk1b;  // player 2's footsteps, a slot of its own
  int pl1_ded;
  int pl2_ded;
  int t1_1_ded;
  int b1_ded;
  int b1_a;
};
extern SessionSounds sessionSounds;

// The music track playing now (BGM volume) and the arena wall of the stage.
extern int musicHandle;
extern int wallImage;

// The title's start and quit sounds: the start sound plays on into the side
// select, so the session release frees them.
extern int startSound;
extern int endSound;
