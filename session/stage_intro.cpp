// The stage intro: rebuild the stage, keep a still picture of it, play the
// stage's story, then count 3-2-1 over the picture.
#include <algorithm>

#include "base/asset_slots.h"
#include "base/program_state.h"
#include "base/session_state.h"
#include "kit/kit.h"
#include "kit/scancodes.h"
#include "playfield/playfield.h"
#include "playfield/records.h"
#include "session/session_internal.h"
#include "session/talk_scenes.h"
#include "stage/stage.h"

namespace {

// The still picture shows alone while z climbs to 100 by 2 a frame (49
// frames); the countdown starts in the frame it gets there.
constexpr int kStillPictureEnd = 100;
constexpr int kStillPictureStep = 2;
constexpr int kCountdownStepMillis = 1000;
constexpr int kCountdownMillis = 4000;

struct CountdownPicture {
  const int* image;
  int x, y;
};
// "3", "2", "1", then the start picture.
constexpr CountdownPicture kCountdownPictures[] = {
    {&sysImages.cnt3, 220, 140},
    {&sysImages.cnt2, 220, 140},
    {&sysImages.cnt1, 220, 140},
    {&sysImages.cnt0, 120, 106},
};

bool StageHasTalkScene(int stageIndex) {
  return stageIndex == 0 || stageIndex == 1 || stageIndex == kLastStageIndex;
}

void StartStage() {
  ResetForStage();
  ApplyStageAssets(session.side, session.stageIndex);
  BuildStageLayout(session.side, session.stageIndex);
  PlacePlayers(0);
  SpawnStageEnemies();
  DrawPlayfieldSnapshot();
  // The prologue's frames (stage 0), or else the first lines', decode the rest.
  PrefetchStageTalkPictures(session.side, session.stageIndex);
  if (session.stageIndex == 0) RunPrologue();
  if (StageHasTalkScene(session.stageIndex) && quitRequested != 1) {
    RunStageTalkScene(session.side, session.stageIndex);
  }
}

}  // namespace

void ResetForStage() {
  for (PlayerRecord& player : players) {
    // Out of play players keep everything, their countdown included.
    if (player.presence == kOutOfPlay) continue;
    PlayerRecord fresh = StartPlayerRecord();
    fresh.x = player.x;
    fresh.y = player.y;
    fresh.lives = player.lives;
    fresh.score = player.score;
    player = fresh;
  }
  const int closedComboWindow = Millis() - (kComboWindowMillis - 1);
  for (PlayerRecord& player : players) player.lastHitTime = closedComboWindow;
  ClearBombAndLaserTables();
  ResetEnemyTables();  // the boss's falling meat with it
}

void DrawCountdownNumber(int n) {
  if (n < 0 || n > 3) return;
  const CountdownPicture& picture = kCountdownPictures[n];
  DrawImage(picture.x, picture.y, *picture.image, 1);
}

void RunStageIntro() {
  int stillPicture = 0;
  int countdownStart = 0;
  while (KitPumpMessages() == 0) {
    if (KeyDown(kKeyEscape)) quitRequested = 1;
    if (quitRequested == 1) break;
    if (session.stageStartPending == 1) StartStage();

    ClearScreen();
    DrawImage(0, 0, session.frozenPlayfield, 1);
    stillPicture = std::min(stillPicture + kStillPictureStep, kStillPictureEnd);
    if (stillPicture == kStillPictureEnd) {
      if (countdownStart == 0) countdownStart = Millis();
      const int elapsed = Millis() - countdownStart;
      if (elapsed >= kCountdownMillis) break;  // play starts in this very frame
      DrawCountdownNumber(elapsed / kCountdownStepMillis);
    }
    session.stageStartPending = 0;
    EndScreenFrame();
  }
  ReleaseFrozenPlayfieldBeforeNextStage();
}
