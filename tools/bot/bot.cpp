// The bot: whole games played from the title by input only.
#include "tools/bot/bot.h"

#include <algorithm>

#include "base/session_state.h"
#include "kit/scancodes.h"
#include "playfield/records.h"
#include "tools/bot/game_run.h"

namespace {

constexpr int kTitleFramesAtEnd = 40;  // the title is shown a while before the window closes
constexpr int kJoinAfterFrames = 400;  // into the stage, player 2 joins
constexpr int kContinueAfterFrames = 60;

const int kPlayer1Keys[4] = {kKeyT, kKeyG, kKeyF, kKeyH};
const int kPlayer2Keys[4] = {kKeyArrowUp, kKeyArrowDown, kKeyArrowLeft, kKeyArrowRight};

void Hold(DemoInput* input, int key) {
  if (std::find(input->keys.begin(), input->keys.end(), key) == input->keys.end())
    input->keys.push_back(key);
}

void HoldIntent(const PlayerIntent& intent, const int dirKeys[4], int bombKey, DemoInput* input) {
  if (intent.direction >= 0) Hold(input, dirKeys[intent.direction]);
  if (intent.bomb) Hold(input, bombKey);
}

}  // namespace

bool Bot::Decide(int frame, DemoInput* next) {
  *next = DemoInput{};
  const bool inSession = SessionRunning();
  if (!inSession) {
    if (inSession_) {
      ++gamesDone_;
      titleFrames_ = 0;
    }
    inSession_ = false;
    playing_ = false;
    if (gamesDone_ >= plan_.sides.size()) return ++titleFrames_ < kTitleFramesAtEnd;
    Menus(frame, next);
  } else {
    inSession_ = true;
    const bool play = StagePlaying();
    if (play && !playing_) {
      reports_.push_back({session.side, session.stageIndex});
      player1_.Forget();
      player2_.Forget();
      // The last resort of the previous stage ends with it.
      if (session.invincibleLatch[0]) Hold(next, kKeyPageUp);
      if (session.invincibleLatch[1]) Hold(next, kKeyPageDown);
    }
    if (!play && playing_ && session.gameOverPending == 0 && !reports_.empty()) {
      StageReport& report = reports_.back();
      report.cleared = true;
      report.score = players[0].score + players[1].score;
    }
    playing_ = play;
    if (play)
      Play(next);
    else
      Screens(frame, next);
  }
  std::sort(next->keys.begin(), next->keys.end());
  return true;
}

// Title: the first item; side select: Right held for side 1; Z every other
// frame confirms (each press is a new one).
void Bot::Menus(int frame, DemoInput* next) {
  if (frame % 2 == 0) Hold(next, kKeyZ);
  if (plan_.sides[gamesDone_] == 1) Hold(next, kKeyH);
}

// The prologue, talk lines, clear and game over screens take Z; skipping
// presses Q as well, which ends a whole scene.
void Bot::Screens(int frame, DemoInput* next) const {
  if (plan_.readTalk) {
    if (frame % 2 == 0) Hold(next, kKeyZ);
    return;
  }
  if (frame % 4 == 0) Hold(next, kKeyQ);
  if (frame % 4 == 2) Hold(next, kKeyZ);
}

void Bot::Play(DemoInput* next) {
  StageReport& report = reports_.back();
  ++report.frames;
  for (int i = 0; i < 2; ++i) {
    const PlayerRecord& player = players[i];
    if (player.presence == kLeavingPlay && presenceSeen_[i] == 0) ++report.livesLost;
    presenceSeen_[i] = player.presence;
    report.bestCombo = std::max(report.bestCombo, player.hitCount);
  }
  if (report.frames == plan_.invincibleAfterFrames) {
    report.invincibility = true;
    Hold(next, kKeyPageUp);
    if (players[1].presence != kOutOfPlay) Hold(next, kKeyPageDown);
  }
  const bool throwing = session.stageIndex == plan_.throwLivesStage;
  player1_.throwLivesAway = throwing;
  HoldIntent(player1_.Decide(), kPlayer1Keys, kKeyZ, next);
  if (players[1].presence != kOutOfPlay)
    HoldIntent(player2_.Decide(), kPlayer2Keys, kKeyEnter, next);
  else if (session.stageIndex == plan_.joinStage && report.frames == kJoinAfterFrames)
    Hold(next, kKeyEnter);
  ContinueOrGiveUp(next);
}

// Player 1 out of play: continue after a moment; in the run that throws its
// lives away, only once, and the second time the countdown runs out.
void Bot::ContinueOrGiveUp(DemoInput* next) {
  if (players[0].presence != kOutOfPlay) {
    outOfPlayFrames_ = 0;
    return;
  }
  ++outOfPlayFrames_;
  const bool givingUp = session.stageIndex == plan_.throwLivesStage && continuesUsed_ >= 1;
  if (givingUp || outOfPlayFrames_ != kContinueAfterFrames) return;
  ++continuesUsed_;
  Hold(next, kKeyZ);
}
