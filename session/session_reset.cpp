// The start values of a session, set before its assets are loaded.
#include "base/program_state.h"
#include "base/services.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "playfield/playfield.h"
#include "playfield/records.h"
#include "session/session_internal.h"

namespace {
constexpr int kStartLives = 3;
constexpr int kStartFontSize = 22;
}  // namespace

PlayerRecord StartPlayerRecord() {
  PlayerRecord player{};
  player.speed = 4;
  player.facing = 1;
  player.lives = kStartLives;
  player.hitMultiplier = 1;
  player.hitCount = 1;
  player.lastHitTime = Millis() - (kComboWindowMillis - 1);
  return player;
}

void ResetSession() {
  SetFontFace(kFontFace, -1);
  SetFontSize(kStartFontSize);

  players[0] = StartPlayerRecord();
  players[1] = StartPlayerRecord();
  // Player 2 waits to join: his countdown shows from the first frame.
  players[1].presence = kOutOfPlay;
  players[1].state = kPlayerOut;

  quitRequested = 0;
  session.gameOverPending = 0;
  session.stageStartPending = 1;
  bgmShowFrames = 0;
  seShowFrames = 0;

  ResetStageMaps();
  ClearBombAndLaserTables();
}
