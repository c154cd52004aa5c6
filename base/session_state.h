// The state of one game: which side, which stage, and the session's flags.
#pragma once

struct SessionState {
  int side;        // 0 kirane, 1 sova
  int stageIndex;  // 0..5
  int stageStartPending;
  int gameOverPending;
  int invincibleLatch[2];
  int frozenPlayfield;  // image handle of the still playfield, -1 = none
};

extern SessionState session;

constexpr int kLastStageIndex = 5;
